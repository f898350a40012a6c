#pragma once

#include "transcript_entry.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

namespace kolvane {

// Everything the simulator received, in the order the console took it,
// in memory and optionally in a file.
//
// Text form, one entry per line ending in "\n":
//   connection 1
//   telnet 255 251 24
//   line user "administrator"
//   pager-key " "
//   negotiation answered 255 251 24
//   end quit
// Telnet and negotiation bytes are decimal. Quoted bytes show printable
// ASCII as it is, except '"' and '\' which get a backslash, and every other
// byte as \xhh (two lower-case hex digits).
class Transcript {
public:
    // Truncates the file; from now on every entry is appended and flushed
    // at once, so the file stays complete when the program is killed.
    bool writeTo(const QString& path, QString* error);

    void append(const TranscriptEntry& entry);

    const QList<TranscriptEntry>& entries() const { return entries_; }
    // Exactly the bytes the file receives.
    QByteArray text() const;

    static QByteArray entryText(const TranscriptEntry& entry);

private:
    QList<TranscriptEntry> entries_;
    std::unique_ptr<QFile> file_;
};

} // namespace kolvane
