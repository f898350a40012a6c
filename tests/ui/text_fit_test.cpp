// How labels make room for text taller than they were drawn: a label pushes
// the labels under it down, as a line of text pushes the next, but never
// another kind of control, and never out of the window.

#include <text_fit.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void linesUnderATallerLineMakeWay_data();
    void linesUnderATallerLineMakeWay();
};

void TextFitTest::linesUnderATallerLineMakeWay_data() {
    QTest::addColumn<bool>("middleIsLabel");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<bool>("makesWay");

    QTest::newRow("labels under a label") << true << 100 << true;
    QTest::newRow("field under a label") << false << 100 << false;
    // Three lines of a 12-pixel font need more than 36 pixels.
    QTest::newRow("no room in the window") << true << 36 << false;
}

// A stack of three controls drawn 10 pixels apart: too close for the text
// of the top one, a 12-pixel line with a parenthesis reaching below it.
void TextFitTest::linesUnderATallerLineMakeWay() {
    QFETCH(bool, middleIsLabel);
    QFETCH(int, windowHeight);
    QFETCH(bool, makesWay);

    QWidget window;
    window.setFixedSize(200, windowHeight);
    QFont font = window.font();
    font.setPixelSize(12);
    window.setFont(font);
    auto* top = new QLabel(QStringLiteral("Copyright (C)"), &window);
    QWidget* middle = middleIsLabel
                          ? static_cast<QWidget*>(new QLabel(QStringLiteral("All rights"), &window))
                          : new QLineEdit(&window);
    auto* bottom = new QLabel(QStringLiteral("reserved."), &window);
    top->setGeometry(0, 0, 150, 10);
    middle->setGeometry(0, 10, 150, 10);
    bottom->setGeometry(0, 20, 150, 10);
    kolvane::fitControlsToText(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (makesWay) {
        QVERIFY2(top->height() >= top->sizeHint().height(),
                 qPrintable(QString::number(top->height())));
        QCOMPARE(middle->y(), top->geometry().bottom() + 1);
        QCOMPARE(bottom->y(), middle->geometry().bottom() + 1);
        QVERIFY(window.rect().contains(bottom->geometry()));
    } else {
        QCOMPARE(top->height(), 10);
        QCOMPARE(middle->y(), 10);
        QCOMPARE(bottom->y(), 20);
    }
    QCOMPARE(middle->x(), 0);
}

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
