// The window's Shift JIS conversion, and that it splits the router's bytes
// into characters as the session core does.

#include <listing_patterns.h>
#include <shift_jis.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <string>

using namespace kolvane;

class ShiftJisTest : public QObject {
    Q_OBJECT

private slots:
    void decodesAsTheCoreSplits_data();
    void decodesAsTheCoreSplits();
    void halfWidthKatakanaGoOutAsOneByteEach();
    void asciiReadsAsTheConverterReadsIt();
    void asciiGoesOutAsTheConverterWritesIt();
};

void ShiftJisTest::decodesAsTheCoreSplits_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Whether the bytes end inside a two-byte character.
    QTest::addColumn<bool>("cutOff");

    QTest::newRow("half-width katakana")
        << QByteArray("\xb1\xb2\xb3") << QStringLiteral("ｱｲｳ") << false;
    QTest::newRow("one half-width katakana at the end")
        << QByteArray("Two\xb1") << QStringLiteral("Twoｱ") << false;
    QTest::newRow("half-width before a two-byte character")
        << QByteArray("\xdf\x82\xa0") << QStringLiteral("ﾟあ") << false;
    QTest::newRow("two-byte character whose second byte is in the katakana range")
        << QByteArray("\x82\xb1") << QStringLiteral("こ") << false;
    QTest::newRow("two-byte character from the upper lead range")
        << QByteArray("\xe0\x40") << QStringLiteral("漾") << false;
    QTest::newRow("lead byte left at the end")
        << QByteArray("a\x82") << QStringLiteral("a\uFFFD") << true;
    QTest::newRow("upper lead byte left after katakana")
        << QByteArray("\xb1\xfc") << QStringLiteral("ｱ\uFFFD") << true;
}

void ShiftJisTest::decodesAsTheCoreSplits() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, cutOff);
    const std::string raw = bytes.toStdString();
    QCOMPARE(shift_jis::decode(raw), shown);
    // The core keeps a name whole exactly when the window sees no cut-off
    // character in it.
    const std::string_view kept = kolvane::listing::cutToCharacters(raw, raw.size());
    QCOMPARE(kept.size() < raw.size(), cutOff);
}

void ShiftJisTest::halfWidthKatakanaGoOutAsOneByteEach() {
    QCOMPARE(shift_jis::encode(QStringLiteral("ｱｲｳ")), std::string("\xb1\xb2\xb3"));
    QVERIFY(!shift_jis::firstUnencodable(QStringLiteral("ｱｲｳ")).has_value());
}

// ASCII text is read without the converter; it must come out as the
// converter gives it, which is not the same for every control byte.
void ShiftJisTest::asciiReadsAsTheConverterReadsIt() {
    for (int b = 0; b < 0x80; ++b) {
        const char byte = static_cast<char>(b);
        QStringDecoder converter("Shift_JIS");
        QCOMPARE(shift_jis::decode(std::string(1, byte)),
                 QString(converter.decode(QByteArrayView(&byte, 1))));
    }
    QCOMPARE(shift_jis::decode("C:\\pp~1"), QStringLiteral("C:\\pp~1"));
}

// Printable ASCII is written without the converter as well; every other
// character, the control bytes among them, still passes through it.
void ShiftJisTest::asciiGoesOutAsTheConverterWritesIt() {
    for (char16_t c = 0; c < 0x80; ++c) {
        const QString text = QStringLiteral("pw") + QChar(c);
        QStringEncoder converter("Shift_JIS");
        const QByteArray written = converter.encode(text);
        QCOMPARE(QByteArray::fromStdString(shift_jis::encode(text)), written);
        QCOMPARE(shift_jis::firstUnencodable(text).has_value(), converter.hasError());
    }
    QCOMPARE(shift_jis::firstUnencodable(QStringLiteral("C:\\pp~1\u00a5")),
             QStringLiteral("\u00a5"));
}

QTEST_GUILESS_MAIN(ShiftJisTest)
#include "shift_jis_test.moc"
