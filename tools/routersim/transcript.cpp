/*
 * Records simulator events in memory and renders each as one line of text, with a copy to a file
 * if one is set. append(), writeTo() and text() all go through entryText(), so file and memory
 * give the same lines. writeTo() may be called after entries exist, since it writes those first.
 */
#include "transcript.h"

namespace kolvane {

namespace {

QByteArray kindName(TranscriptEntry::Kind kind) {
    using Kind = TranscriptEntry::Kind;
    switch (kind) {
    case Kind::Connection:
        return "connection";
    case Kind::Telnet:
        return "telnet";
    case Kind::Line:
        return "line";
    case Kind::Partial:
        return "partial";
    case Kind::TypeAhead:
        return "type-ahead";
    case Kind::PagerKey:
        return "pager-key";
    case Kind::QuestionKey:
        return "question-key";
    case Kind::Ignored:
        return "ignored";
    case Kind::Negotiation:
        return "negotiation";
    case Kind::End:
        return "end";
    }
    return "unknown";
}

// Leaves only printable ASCII, so a line break in the bytes cannot split an entry. The bytes a,
// quote and CR become "a\"\x0d"; the padding turns the single digit d into 0d.
QByteArray quoted(const QByteArray& bytes) {
    QByteArray text = "\"";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            text += '\\' + QByteArray(1, c);
        else if (b >= 0x20 && b < 0x7f)
            text += c;
        else
            text += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
    }
    return text + '"';
}

// Bytes are read unsigned, so IAC DO 24 gives "255 253 24" and no negative numbers.
QByteArray decimal(const QByteArray& bytes) {
    QByteArrayList numbers;
    for (const char c : bytes)
        numbers.append(QByteArray::number(static_cast<unsigned char>(c)));
    return numbers.join(' ');
}

} // namespace

// error must not be null, as it is written to when opening fails.
bool Transcript::writeTo(const QString& path, QString* error) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error =
            QStringLiteral("cannot write the transcript %1: %2").arg(path, file->errorString());
        return false;
    }
    for (const TranscriptEntry& entry : entries_)
        file->write(entryText(entry));
    file->flush();
    // Replaced only after a successful open, so a failed call leaves an earlier transcript file in
    // use.
    file_ = std::move(file);
    return true;
}

void Transcript::append(const TranscriptEntry& entry) {
    entries_.append(entry);
    if (file_) {
        file_->write(entryText(entry));
        // Flushed per entry, so that the file can be followed during a session and keeps its
        // entries if the process dies.
        file_->flush();
    }
}

QByteArray Transcript::text() const {
    QByteArray text;
    for (const TranscriptEntry& entry : entries_)
        text += entryText(entry);
    return text;
}

QByteArray Transcript::entryText(const TranscriptEntry& entry) {
    using Kind = TranscriptEntry::Kind;
    QByteArray text = kindName(entry.kind);
    // detail is written as it stands and only bytes are quoted or turned into numbers, so a line
    // break in detail would split the entry.
    switch (entry.kind) {
    case Kind::Connection:
    case Kind::End:
        text += ' ' + entry.detail;
        break;
    case Kind::Telnet:
        text += ' ' + decimal(entry.bytes);
        break;
    case Kind::Line:
    case Kind::Partial:
        text += ' ' + entry.detail + ' ' + quoted(entry.bytes);
        break;
    case Kind::TypeAhead:
    case Kind::PagerKey:
    case Kind::QuestionKey:
    case Kind::Ignored:
        text += ' ' + quoted(entry.bytes);
        break;
    case Kind::Negotiation:
        text += ' ' + entry.detail + ' ' + decimal(entry.bytes);
        break;
    }
    return text + '\n';
}

} // namespace kolvane
