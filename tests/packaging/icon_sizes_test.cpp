// The hicolor icons against the pixel-art picture they are drawn from: each
// size holds only the picture's own colours with hard transparency, and
// where the size is a whole multiple of 32 every pixel of the picture has
// become one solid block.

#include <QColor>
#include <QImage>
#include <QSet>
#include <QTest>

class IconSizesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawnNearestNeighbour_data();
    void drawnNearestNeighbour();

private:
    QImage picture_;
};

void IconSizesTest::initTestCase() {
    picture_ = QImage(QStringLiteral(KOLVANE_ICON_PICTURE)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture_.size(), QSize(32, 32));
}

void IconSizesTest::drawnNearestNeighbour_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void IconSizesTest::drawnNearestNeighbour() {
    QFETCH(int, size);
    const QString path =
        QStringLiteral(KOLVANE_ICON_DIR "/%1x%1/apps/" KOLVANE_APP_ID ".png").arg(size);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));

    QSet<QRgb> pictureColours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pictureColours.insert(picture_.pixel(x, y));

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            QVERIFY2(pictureColours.contains(pixel),
                     qPrintable(QStringLiteral("(%1, %2) is #%3, a blended colour")
                                    .arg(x)
                                    .arg(y)
                                    .arg(pixel, 8, 16, QLatin1Char('0'))));
            if (size % 32 == 0) {
                const int scale = size / 32;
                QCOMPARE(pixel, picture_.pixel(x / scale, y / scale));
            }
        }
    }
}

QTEST_APPLESS_MAIN(IconSizesTest)
#include "icon_sizes_test.moc"
