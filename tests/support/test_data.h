#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>

// What the Qt test suites share: where the listing files are, and what
// Kolvane answers to the router's opening negotiation as the simulator's
// transcript writes it.
namespace kolvane::testing {

inline QString testDataFile(const QString& name) {
    return QStringLiteral(KOLVANE_TEST_DATA_DIR "/") + name;
}

// The secrets a listing file holds: the password of each "pp auth myname"
// line and the value of each "... password encrypted" line.
inline QByteArrayList listingSecrets(const QString& name) {
    QFile file(testDataFile(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArrayList secrets;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArrayList words = line.simplified().split(' ');
        if (line.startsWith(" pp auth myname ") && words.size() == 5) {
            secrets.append(words[4]);
        } else if (line.contains(" password encrypted ") && words.size() == 4) {
            secrets.append(words[3]);
        }
    }
    return secrets;
}

// The telnet entries of Kolvane's answers, in the order it sends them.
inline const QByteArray kKolvaneNegotiationAnswers =
    "telnet 255 251 24\n"
    "telnet 255 251 32\n"
    "telnet 255 252 35\n"
    "telnet 255 252 39\n"
    "telnet 255 253 1\n"
    "telnet 255 253 3\n"
    "telnet 255 251 31\n"
    "telnet 255 250 24 0 85 78 75 78 79 87 78 255 240\n"
    "telnet 255 250 32 0 57 54 48 48 44 57 54 48 48 255 240\n";

// The simulator's verdict at the end of a connection: every answer right.
inline const QByteArray kKolvaneNegotiationChecked =
    "negotiation answered 255 251 24\n"
    "negotiation answered 255 251 32\n"
    "negotiation answered 255 252 35\n"
    "negotiation answered 255 252 39\n"
    "negotiation answered 255 253 1\n"
    "negotiation answered 255 253 3\n"
    "negotiation answered 255 251 31\n"
    "negotiation answered 255 250 24 0 85 78 75 78 79 87 78 255 240\n"
    "negotiation answered 255 250 32 0 57 54 48 48 44 57 54 48 48 255 240\n";

} // namespace kolvane::testing
