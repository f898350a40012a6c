// The window's Shift JIS conversion, and that it splits the router's bytes
// into characters as the session core does.

#include <listing_patterns.h>
#include <shift_jis.h>

#include <QTest>

#include <string>

class ShiftJisTest : public QObject {
    Q_OBJECT

private slots:
    void decodesAsTheCoreSplits_data();
    void decodesAsTheCoreSplits();
    void halfWidthKatakanaGoOutAsOneByteEach();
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

QTEST_GUILESS_MAIN(ShiftJisTest)
#include "shift_jis_test.moc"
