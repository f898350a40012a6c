// The About window and its hand-over with the main window.

#include "layout_checks.h"
#include "recording_form.h"

#include <aboutmain.h>
#include <application_setup.h>
#include <contrast.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace kolvane;

class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aboutOpensModalToTheMainWindow();
    void mainWindowRepaintsWhileAboutIsOpen();
    void keysInTheAboutWindow_data();
    void keysInTheAboutWindow();
    void closeBoxClosesLikeOk();
    void centredTheFirstTimeThenKeptWhereLeft();
    void fixedSizeWithCloseBoxOnly();
    void layoutFontsAndColours_data();
    void layoutFontsAndColours();
    void closingTheMainWindowEndsTheApplicationWithAboutOpen();

private:
    void openAbout();
    bool aboutIsModal() const { return QApplication::activeModalWidget() == about_; }
    QLabel& label(const char* name) { return *about_->findChild<QLabel*>(QLatin1String(name)); }

    std::unique_ptr<RecordingForm> form_;
    TForm2* about_ = nullptr;
};

void AboutWindowTest::initTestCase() {
    kolvane::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
}

void AboutWindowTest::init() {
    form_ = std::make_unique<RecordingForm>();
    about_ = &form_->aboutWindow();
    form_->move(300, 200);
    form_->show();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void AboutWindowTest::cleanup() {
    about_ = nullptr;
    form_.reset();
}

// Opens it as the user does; the About window must take the keyboard by
// itself.
void AboutWindowTest::openAbout() {
    QTest::mouseClick(form_->findChild<QLabel*>(QStringLiteral("Label6")), Qt::LeftButton);
    QVERIFY(about_->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), about_->findChild<QPushButton*>("Button1"));
}

void AboutWindowTest::aboutOpensModalToTheMainWindow() {
    QVERIFY(!about_->isVisible());
    // Nothing but the pointer would show that the label can be clicked.
    QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("Label6"))->cursor().shape(),
             Qt::PointingHandCursor);
    // What greyed when the main window was disabled; the edit that has the
    // focus may well change as the window goes inactive.
    const QStringList unchanged = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "Label4",
                                   "Label3",       "Label5",       "Label7",       "CheckBox1"};
    auto look = [&] {
        QList<QImage> images;
        for (const QString& name : unchanged) {
            images.append(form_->findChild<QWidget*>(name)->grab().toImage());
        }
        return images;
    };
    const QList<QImage> before = look();
    openAbout();
    QVERIFY(aboutIsModal());
    // OK is the only control that takes the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), about_->findChild<QPushButton*>("Button1"));
    // The main window is not greyed: its pictures and labels look as before.
    QVERIFY(form_->isEnabled());
    QVERIFY(look() == before);
    // It takes no clicks meanwhile. The click goes through the window
    // system, where modality holds, not straight to the control.
    auto* sameAsUser = form_->findChild<QWidget*>(QStringLiteral("CheckBox1"));
    const QPoint onSameAsUser = sameAsUser->mapTo(form_.get(), QPoint(6, 8));
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, onSameAsUser);
    QCOMPARE(form_->link().console().session().sameAsUser, 0);
    about_->close();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, onSameAsUser);
    QCOMPARE(form_->link().console().session().sameAsUser, 1);
}

void AboutWindowTest::mainWindowRepaintsWhileAboutIsOpen() {
    openAbout();
    auto& status = *form_->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    const QRect bar(status.mapTo(form_.get(), QPoint(0, 0)), status.size());
    QScreen& screen = *form_->screen();
    const QImage before = screen.grabWindow(form_->winId()).toImage().copy(bar);
    // The session goes on meanwhile and reports its progress.
    form_->setStatusText("Connect to RTA50i");
    QTRY_VERIFY(screen.grabWindow(form_->winId()).toImage().copy(bar) != before);
    QVERIFY(aboutIsModal());
}

void AboutWindowTest::keysInTheAboutWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void AboutWindowTest::keysInTheAboutWindow() {
    QFETCH(int, key);
    QFETCH(bool, closes);

    openAbout();
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(about_->isVisible(), !closes);
    QCOMPARE(aboutIsModal(), !closes);

    // Once it is closed the main window has the keyboard and takes clicks
    // again.
    if (closes) {
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        auto* sameAsUser = form_->findChild<QWidget*>(QStringLiteral("CheckBox1"));
        QTest::mouseClick(sameAsUser, Qt::LeftButton);
        QCOMPARE(form_->link().console().session().sameAsUser, 1);
    }
}

void AboutWindowTest::closeBoxClosesLikeOk() {
    for (int showing = 0; showing < 2; ++showing) {
        openAbout();
        QVERIFY(about_->close());
        QVERIFY(!about_->isVisible());
        QVERIFY(!aboutIsModal());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
}

void AboutWindowTest::centredTheFirstTimeThenKeptWhereLeft() {
    openAbout();
    const QPoint offset = about_->frameGeometry().center() - form_->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));

    // Moved as the window manager moves it: not through QWidget::move, which
    // would mark the position as chosen by the program.
    const QPoint leftAt(40, 60);
    about_->windowHandle()->setFramePosition(leftAt);
    QTRY_COMPARE(about_->pos(), leftAt);
    about_->close();
    // The main window moving in between must not pull it back to the centre.
    form_->move(100, 120);
    openAbout();
    QCOMPARE(about_->pos(), leftAt);
}

void AboutWindowTest::fixedSizeWithCloseBoxOnly() {
    openAbout();
    QCOMPARE(about_->size(), QSize(233, 54));
    QCOMPARE(about_->minimumSize(), about_->maximumSize());
    QCOMPARE(about_->windowTitle(), QStringLiteral("About"));
    const Qt::WindowFlags flags = about_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
}

void AboutWindowTest::layoutFontsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("boldItalic");
    QTest::addColumn<QColor>("colour"); // as drawn; invalid: the theme's

    const QColor windowText;
    QTest::newRow("name") << "Label1" << QRect(0, 0, 92, 16) << 16 << true << QColor(0, 255, 255);
    QTest::newRow("Ver.") << "Label3" << QRect(100, 4, 20, 12) << 12 << false << QColor(0, 0, 255);
    QTest::newRow("version") << "Label5" << QRect(120, 4, 20, 12) << 12 << false
                             << QColor(0, 0, 255);
    QTest::newRow("rights, first line")
        << "Label2" << QRect(0, 16, 230, 12) << 12 << false << windowText;
    QTest::newRow("rights, second line")
        << "Label4" << QRect(0, 28, 97, 12) << 12 << false << windowText;
}

void AboutWindowTest::layoutFontsAndColours() {
    QFETCH(QString, name);
    QFETCH(QRect, designed);
    QFETCH(int, pixelSize);
    QFETCH(bool, boldItalic);
    QFETCH(QColor, colour);

    openAbout();
    QLabel& shown = label(name.toLatin1().constData());
    // The lines under a taller one stand lower than first drawn, to make room for it.
    QVERIFY2(grownAroundOrPushedDown(shown.geometry(), designed),
             qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
    QVERIFY(!shown.text().isEmpty());
    QVERIFY2(shown.width() >= shown.sizeHint().width(), qPrintable(shown.text()));
    QVERIFY(about_->rect().contains(shown.geometry()));
    QCOMPARE(shown.font().pixelSize(), pixelSize);
    QCOMPARE(shown.font().bold(), boldItalic);
    QCOMPARE(shown.font().italic(), boldItalic);
    // The colour drawn where it reads on the theme's background, otherwise
    // a shade of it that does.
    const QColor painted = shown.palette().color(QPalette::WindowText);
    const QColor background = shown.palette().color(QPalette::Window);
    if (!colour.isValid()) {
        QCOMPARE(painted, QApplication::palette().color(QPalette::WindowText));
    } else if (contrast::ratio(colour, background) >= contrast::kTextAim) {
        QCOMPARE(painted, colour);
    } else {
        QCOMPARE(painted.hslHue(), colour.hslHue());
        QVERIFY(contrast::ratio(painted, background) >= contrast::kTextMinimum);
    }

    const auto* ok = about_->findChild<QPushButton*>(QStringLiteral("Button1"));
    QCOMPARE(ok->geometry(), QRect(164, 36, 41, 17));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(label("Label1").text(), QStringLiteral("Kolvane"));
    QCOMPARE(label("Label3").text(), QStringLiteral("Ver."));
    QCOMPARE(label("Label5").text(), QStringLiteral("1.06"));
}

void AboutWindowTest::closingTheMainWindowEndsTheApplicationWithAboutOpen() {
    openAbout();
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    // Should the loop not end by itself, this ends it and fails the test.
    bool leftByItself = true;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&leftByItself] {
        leftByItself = false;
        QCoreApplication::quit();
    });
    giveUp.start(3000);
    QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(leftByItself);
    QVERIFY(!form_->isVisible());
}

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
