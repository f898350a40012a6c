#include "console_transcript.h"

#include "shift_jis.h"

#include <console_record.h>
#include <credential_mask.h>

#include <QCoreApplication>
#include <QDateTime>

#include <chrono>

namespace kolvane {

namespace {

// The transcript's own words, under a translation context of their own.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ConsoleTranscript)
};

QString heading(const ConsoleConnection& connection) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(connection.start.time_since_epoch())
            .count();
    return QStringLiteral("=== %1  %2 ===")
        .arg(QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             QString::fromUtf8(connection.address.data(),
                               static_cast<qsizetype>(connection.address.size())));
}

// What a typed line shows; keys with nothing to read by themselves are named.
QString typedText(const ConsoleLine& line) {
    if (line.kind == ConsoleLine::Kind::Password) {
        return Words::tr("(password)");
    }
    if (line.text.empty()) {
        return Words::tr("(Enter)");
    }
    if (line.text == " ") {
        return Words::tr("(Space)");
    }
    return shift_jis::decode(line.text);
}

QString lineText(const ConsoleLine& line) {
    switch (line.kind) {
    case ConsoleLine::Kind::Router:
        if (line.endsInHiddenSecret) {
            const std::string_view shown =
                std::string_view(line.text).substr(0, line.text.size() - kHiddenSecret.size());
            return shift_jis::decode(shown) + Words::tr("(password)");
        }
        return shift_jis::decode(line.text);
    case ConsoleLine::Kind::Telnet:
        // The protocol's name and words, never translated.
        return QStringLiteral("(telnet) %1")
            .arg(QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size())));
    case ConsoleLine::Kind::Typed:
    case ConsoleLine::Kind::Password:
        break;
    }
    return QString::fromUtf16(kTypedMark) + typedText(line);
}

QString ending(const ConsoleConnection& connection) {
    switch (connection.end) {
    case ConnectionEnd::Open:
        return {};
    case ConnectionEnd::ClosedByRouter:
        return Words::tr("=== Closed by the router ===");
    case ConnectionEnd::ClosedByKolvane:
        return Words::tr("=== Closed by Kolvane ===");
    case ConnectionEnd::Error:
        break;
    }
    return Words::tr("=== Error: %1 ===")
        .arg(QString::fromUtf8(connection.errorReport.data(),
                               static_cast<qsizetype>(connection.errorReport.size())));
}

} // namespace

QString consoleTranscript(const ConsoleRecord& record) {
    QStringList lines;
    for (const ConsoleConnection& connection : record.connections()) {
        lines.append(heading(connection));
        if (connection.linesDropped) {
            lines.append(Words::tr("(earlier lines dropped to keep the record small)"));
        }
        for (const ConsoleLine& line : connection.lines) {
            lines.append(lineText(line));
        }
        if (const QString end = ending(connection); !end.isEmpty()) {
            lines.append(end);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kolvane
