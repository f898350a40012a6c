// The windows as a desktop places them: attached to the main window rather
// than placed by position, sized without knowing the frame or the panels,
// the Router console keeping its size from one opening to the next, and the
// address field showing its start. Run on the offscreen platform and on a
// Wayland compositor, where a client cannot place its windows.

#include "desktop_font.h"
#include "recording_form.h"

#include <aboutmain.h>
#include <application_setup.h>
#include <console_window.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace kolvane;

namespace {

// The main window with its boxes shown as the program shows them, and kept
// for the test to look at.
class BoxKeepingForm : public TForm1 {
public:
    QPointer<QMessageBox> box;

protected:
    void openBox(QMessageBox& shown) override {
        box = &shown;
        TForm1::openBox(shown);
    }
};

// Counts the resize events a widget receives.
class ResizeCounter : public QObject {
public:
    explicit ResizeCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Resize ? 1 : 0;
        return false;
    }
};

QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogsAndBoxesAreAttachedToTheMainWindow_data();
    void dialogsAndBoxesAreAttachedToTheMainWindow();
    void consoleKeepsItsSizeWhenOpenedAgain_data();
    void consoleKeepsItsSizeWhenOpenedAgain();
    void consoleGetsBackAFrameTakenOffItsSize();
    void windowsLeaveRoomForTheirTitleBarsAndPanels();
    void saveAsOpensOverTheConsoleInTheDocumentsFolder_data();
    void saveAsOpensOverTheConsoleInTheDocumentsFolder();
    void addressFieldShowsItsStart();

private:
    ConsoleWindow& openConsole();

    QTemporaryDir home_;
    std::unique_ptr<BoxKeepingForm> form_;
};

void WindowPlacementTest::initTestCase() {
    QVERIFY(home_.isValid());
    // The documents folder is the home's; the test's own.
    qputenv("HOME", QFile::encodeName(home_.path()));
    qunsetenv("XDG_CONFIG_HOME");
    useTestDesktopFont();
    kolvane::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    qInfo("platform %s, screen %s", qPrintable(QGuiApplication::platformName()),
          qPrintable(sizeText(QGuiApplication::primaryScreen()->size())));
}

void WindowPlacementTest::init() {
    form_ = std::make_unique<BoxKeepingForm>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void WindowPlacementTest::cleanup() {
    form_.reset();
}

ConsoleWindow& WindowPlacementTest::openConsole() {
    form_->showConsoleWindow();
    ConsoleWindow& console = form_->consoleWindow();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&console)); }();
    return console;
}

// Placed by the desktop beside the window they belong to: on Wayland a
// window without a transient parent comes up anywhere, unattached.
void WindowPlacementTest::dialogsAndBoxesAreAttachedToTheMainWindow_data() {
    using Open = std::function<QWidget*(BoxKeepingForm&)>;
    QTest::addColumn<Open>("open");

    QTest::newRow("About") << Open([](BoxKeepingForm& form) -> QWidget* {
        form.Label6Click();
        return &form.aboutWindow();
    });
    QTest::newRow("Router console") << Open([](BoxKeepingForm& form) -> QWidget* {
        form.showConsoleWindow();
        return &form.consoleWindow();
    });
    QTest::newRow("Cannot connect RTA50i") << Open([](BoxKeepingForm& form) -> QWidget* {
        form.showRefusal(QStringLiteral("192.0.2.1:23: Connection refused"));
        return form.box;
    });
}

void WindowPlacementTest::dialogsAndBoxesAreAttachedToTheMainWindow() {
    QFETCH(std::function<QWidget*(BoxKeepingForm&)>, open);

    QWidget* shown = open(*form_);
    QVERIFY(shown != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->parentWidget(), form_.get());
    QVERIFY(shown->windowHandle() != nullptr);
    QCOMPARE(shown->windowHandle()->transientParent(), form_->windowHandle());
    shown->close();
}

// Qt 6.4 on Wayland, drawing the title bar itself, took it off the console
// at each opening: 640x420, 634x387, 628x354, ...
void WindowPlacementTest::consoleKeepsItsSizeWhenOpenedAgain_data() {
    QTest::addColumn<QSize>("resizedTo"); // by the user; invalid: as it opened
    QTest::newRow("as it opened") << QSize();
    QTest::newRow("resized by the user") << QSize(500, 300);
}

void WindowPlacementTest::consoleKeepsItsSizeWhenOpenedAgain() {
    QFETCH(QSize, resizedTo);

    ConsoleWindow& console = openConsole();
    if (resizedTo.isValid()) {
        console.resize(resizedTo);
        QTRY_COMPARE(console.size(), resizedTo);
    }
    const QSize first = console.size();
    QStringList sizes;
    for (int opening = 2; opening <= 5; ++opening) {
        console.close();
        QTRY_VERIFY(!console.isVisible());
        openConsole();
        // Let the compositor's answer to the new window arrive.
        QTest::qWait(100);
        sizes.append(sizeText(console.size()));
    }
    QCOMPARE(sizes.join(u' '), QStringList(4, sizeText(first)).join(u' '));
}

// What Qt 6.4 does on Wayland where it draws the frame: the window is
// handed the size the frame should have as the size of its inside.
void WindowPlacementTest::consoleGetsBackAFrameTakenOffItsSize() {
    ConsoleWindow& console = openConsole();
    QTest::qWait(100);
    const QSize opened = console.size();
    const QSize frame = console.frameGeometry().size();
    if (frame == opened) {
        QSKIP("No frame drawn around the window here: nothing to take off.");
    }
    ResizeCounter resizes(console);
    console.windowHandle()->resize(opened - (frame - opened));
    QTRY_VERIFY(resizes.count > 0);
    QTRY_COMPARE(console.size(), opened);
}

// A window with its title bar leaves room for a desktop's panels on the
// screen, however large the desktop's font. On Wayland the screen's free
// area is the whole screen, panels included, and the frame may be the
// compositor's, so neither can be subtracted.
void WindowPlacementTest::windowsLeaveRoomForTheirTitleBarsAndPanels() {
    ConsoleWindow& console = openConsole();
    QTest::qWait(100);
    const QSize screen = console.screen()->geometry().size();
    for (const QWidget* window :
         {static_cast<QWidget*>(form_.get()), static_cast<QWidget*>(&console)}) {
        const QSize frame = window->frameGeometry().size();
        QVERIFY2(frame.width() <= screen.width() && frame.height() <= screen.height() * 9 / 10,
                 qPrintable(window->objectName() + QLatin1Char(' ') + sizeText(frame) +
                            QStringLiteral(" on a screen of ") + sizeText(screen)));
        // Its controls stay within reach, inside it.
        for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isWindow() && control->isVisible()) {
                QVERIFY2(window->rect().contains(control->geometry()),
                         qPrintable(control->objectName()));
            }
        }
    }
}

// The file chooser opens over the console, not as a window of its own, and
// in the documents folder rather than wherever Kolvane was started.
void WindowPlacementTest::saveAsOpensOverTheConsoleInTheDocumentsFolder_data() {
    QTest::addColumn<bool>("haveDocuments");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder: home") << false;
}

void WindowPlacementTest::saveAsOpensOverTheConsoleInTheDocumentsFolder() {
    QFETCH(bool, haveDocuments);

    const QString documents = QDir(home_.path()).filePath(QStringLiteral("Documents"));
    if (haveDocuments) {
        QVERIFY(QDir().mkpath(documents));
    } else {
        QVERIFY(QDir(documents).removeRecursively());
    }
    ConsoleWindow& console = openConsole();
    // The chooser runs its own loop and is gone once it returns: looked at
    // from inside that loop, then cancelled.
    struct {
        bool found = false;
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
        QString folder;
        QString file;
    } chooser;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (dialog != nullptr && dialog->isVisible() && !chooser.found) {
                chooser = {true, dialog->parentWidget(), dialog->windowHandle()->transientParent(),
                           dialog->directory().absolutePath(), dialog->selectedFiles().value(0)};
                QTimer::singleShot(100, dialog, &QDialog::reject);
            }
        }
    });
    look.start(20);
    // Whatever came up instead is closed, and the test fails below.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    giveUp.start(5000);
    console.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
    look.stop();

    QVERIFY2(chooser.found, "Save As opened no file chooser");
    QCOMPARE(chooser.parent, &console);
    QCOMPARE(chooser.transientParent, console.windowHandle());
    const QString folder = haveDocuments ? documents : home_.path();
    QCOMPARE(chooser.folder, folder);
    QCOMPARE(chooser.file, QDir(folder).filePath(QStringLiteral("router-console.txt")));
    // Cancelled: nothing written.
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("router-console.txt"))));
}

void WindowPlacementTest::addressFieldShowsItsStart() {
    form_.reset();
    form_ = std::make_unique<BoxKeepingForm>();
    auto& address = *form_->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    // Longer than the field, as the demo's address is.
    const QString given = QStringLiteral("127.0.0.1:39115");
    kolvane::setStartAddress(*form_, given);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(address.fontMetrics().horizontalAdvance(given) > address.contentsRect().width());
    QCOMPARE(address.text(), given);
    QCOMPARE(address.cursorPosition(), 0);

    // Typing is left where the typist is. Only a window that has the
    // keyboard is typed into: a compositor without one gives none.
    if (!QTest::qWaitFor([this] { return form_->isActiveWindow(); }, 1000)) {
        return;
    }
    address.setFocus();
    address.end(false);
    QTest::keyClicks(&address, QStringLiteral("0"));
    QCOMPARE(address.text(), given + u'0');
    QCOMPARE(address.cursorPosition(), given.size() + 1);
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
