#include "shift_jis.h"

#include <shift_jis_lead.h>

#include <QByteArray>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace kolvane {

namespace {

constexpr const char* kCodec = "Shift_JIS";

// The last byte opens a two-byte character whose second byte is missing.
bool endsInsideCharacter(std::string_view bytes) {
    std::size_t next = 0;
    while (next < bytes.size()) {
        next += isShiftJisLeadByte(static_cast<std::uint8_t>(bytes[next])) ? 2 : 1;
    }
    return next > bytes.size();
}

// Printable ASCII reads and writes the same in Shift JIS, backslash and
// tilde included. Such text (every status text among it, and most
// passwords) needs no converter, whose tables are a megabyte of library and
// data to load.
bool printableAscii(char32_t c) {
    return c >= 0x20 && c <= 0x7e;
}

bool printableAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return printableAscii(static_cast<unsigned char>(c)); });
}

bool printableAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return printableAscii(c.unicode()); });
}

} // namespace

namespace shift_jis {

QString decode(std::string_view bytes) {
    if (printableAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QStringDecoder decoder(kCodec);
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoder holds a cut-off character back for text that never follows.
    if (endsInsideCharacter(bytes)) {
        text += QChar::ReplacementCharacter;
    }
    return text;
}

std::string encode(const QString& text) {
    if (printableAscii(text)) {
        return text.toLatin1().toStdString();
    }
    QStringEncoder encoder(kCodec);
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

std::optional<QString> firstUnencodable(const QString& text) {
    if (printableAscii(text)) {
        return std::nullopt;
    }
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        const auto character = static_cast<char32_t>(codePoint);
        const QString one = QString::fromUcs4(&character, 1);
        QStringEncoder encoder(kCodec);
        // The encoder works only when its result is taken.
        const QByteArray encoded = encoder.encode(one);
        if (encoder.hasError()) {
            return one;
        }
    }
    return std::nullopt;
}

} // namespace shift_jis

} // namespace kolvane
