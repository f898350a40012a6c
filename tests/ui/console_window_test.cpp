// The Router console: whole sessions through the main window against the
// router simulator, and what the console window shows, copies and saves.

#include "recording_form.h"
#include "window_router.h"

#include <application_setup.h>
#include <console_window.h>
#include <router_simulator.h>
#include <test_data.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kolvane;

namespace {

using kolvane::testing::testDataFile;

const QByteArray kUserPassword = WindowRouter::kUserPassword;
const QByteArray kAdminPassword = WindowRouter::kAdminPassword;

// Every byte the record holds.
QByteArray recordBytes(const kolvane::ConsoleRecord& record) {
    QByteArray all;
    for (const kolvane::ConsoleConnection& connection : record.connections()) {
        all += QByteArray::fromStdString(connection.address + connection.errorReport);
        for (const kolvane::ConsoleLine& line : connection.lines) {
            all += QByteArrayView(line.text.data(), static_cast<qsizetype>(line.text.size()));
        }
    }
    return all;
}

// The console window with its file dialog and error box answered by the test.
class ScriptedConsoleWindow : public ConsoleWindow {
public:
    using ConsoleWindow::ConsoleWindow;
    QString path;
    QStringList errors;

protected:
    QString askSavePath() override { return path; }
    void showSaveError(const QString& text) override { errors.append(text); }
};

} // namespace

class ConsoleWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listThenConnectShowsTheConversationWithoutPasswords();
    void statusBarMenuOpensTheConsole();
    void refusedConnectionShowsTheSocketReport();
    void copyAndSaveTakeTheWholeText();
    void closesWithEscapeAndCtrlW_data();
    void closesWithEscapeAndCtrlW();
    void screenReadersSeeADialogWithReadOnlyText();

private:
    void startRouter(kolvane::SimulatorOptions options) { router_.start(*form_, options); }
    void waitForSessions(int count) { router_.waitForSessions(*form_, count); }
    QString consoleText() {
        return form_->consoleWindow().findChild<QPlainTextEdit*>("ConsoleText")->toPlainText();
    }

    std::unique_ptr<RecordingForm> form_;
    WindowRouter router_;
};

void ConsoleWindowTest::initTestCase() {
    kolvane::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
}

void ConsoleWindowTest::init() {
    form_ = std::make_unique<RecordingForm>();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ConsoleWindowTest::cleanup() {
    form_.reset();
    router_.stop();
}

void ConsoleWindowTest::listThenConnectShowsTheConversationWithoutPasswords() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("shift-jis-names.txt");
    options.pageLines = 10;
    startRouter(options);

    form_->SpeedButton3Click();
    waitForSessions(1);

    // F12 opens the console between the sessions; it follows the second
    // one as it happens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    ConsoleWindow& view = form_->consoleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.windowTitle(), QStringLiteral("Router console"));
    QVERIFY(consoleText().contains(QStringLiteral(" pp name ソラ通信\n")));

    form_->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(1);
    form_->SpeedButton1Click();
    waitForSessions(2);
    QTRY_VERIFY(consoleText().contains(QStringLiteral("=== Closed by the router ===")) &&
                consoleText().count(QStringLiteral("=== Closed by the router ===")) == 2);

    const QString text = consoleText();
    const QStringList sessions = text.split(QStringLiteral("=== Closed by the router ==="));
    QCOMPARE(sessions.size(), 3);
    for (int n = 0; n < 2; ++n) {
        QCOMPARE(sessions[n].count(QStringLiteral("» (password)\n")), 2);
        QVERIFY2(sessions[n].contains(QStringLiteral("(telnet) DO TERMINAL-TYPE → WILL\n")),
                 qPrintable(sessions[n]));
        QVERIFY(sessions[n].contains(QStringLiteral("\nPassword: \n» (password)\n")));
    }
    // The listing is in the first session, the command and the router's
    // answer to it in the second.
    QVERIFY(sessions[0].contains(QStringLiteral("\n» show config\n")));
    QVERIFY(sessions[0].contains(QStringLiteral("provider set on 2 ソラ通信\n")));
    // Kolvane's Enter goes out before the router's echo of the command comes.
    QVERIFY2(sessions[1].contains(QStringLiteral("\n» connect 2\n» (Enter)\nconnect 2\n# \n")),
             qPrintable(sessions[1]));
    QVERIFY(!sessions[1].contains(QStringLiteral("show config")));

    for (const QByteArray& password : {kUserPassword, kAdminPassword}) {
        QVERIFY(!text.contains(QString::fromLatin1(password)));
        QVERIFY(!recordBytes(form_->link().record()).contains(password));
    }
    // The router's own secrets: masked in the record, so in all it gives.
    QVERIFY(sessions[0].contains(QStringLiteral("\n pp auth myname so4471 (password)\n")));
    QVERIFY(sessions[0].contains(QStringLiteral("\nlogin password encrypted (password)\n")));
    view.findChild<QPushButton*>("CopyButton")->click();
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("console.txt"));
    QVERIFY(view.saveTo(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray savedText = file.readAll();
    const QByteArrayList secrets = kolvane::testing::listingSecrets("shift-jis-names.txt");
    QCOMPARE(secrets.size(), 6);
    for (const QByteArray& secret : secrets) {
        QVERIFY2(!text.contains(QString::fromLatin1(secret)), secret.constData());
        QVERIFY(!QApplication::clipboard()->text().contains(QString::fromLatin1(secret)));
        QVERIFY(!savedText.contains(secret));
        QVERIFY(!recordBytes(form_->link().record()).contains(secret));
    }
    // Following: scrolled to the newest line.
    const QScrollBar& bar = *view.findChild<QPlainTextEdit*>("ConsoleText")->verticalScrollBar();
    QVERIFY(bar.maximum() > 0);
    QCOMPARE(bar.value(), bar.maximum());
    QVERIFY(form_->boxes.isEmpty());
}

void ConsoleWindowTest::statusBarMenuOpensTheConsole() {
    auto& bar = *form_->findChild<QStatusBar*>("StatusBar1");
    QCOMPARE(bar.contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (const QAction* item : bar.actions()) {
        menu.append(item->text() + " " + item->shortcut().toString());
    }
    QCOMPARE(menu, (QStringList{"Router console F12", "Stop Esc"}));
    QAction& action = *bar.actions().first();
    action.trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&form_->consoleWindow()));
    // A window of its own, and closed with the main window.
    QVERIFY(form_->consoleWindow().isWindow());
    QVERIFY(form_->close());
    QVERIFY(!form_->consoleWindow().isVisible());
}

void ConsoleWindowTest::refusedConnectionShowsTheSocketReport() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("three-providers.txt");
    options.fault = kolvane::Fault::Refuse;
    startRouter(options);

    form_->SpeedButton1Click();
    QTRY_COMPARE(form_->boxes.size(), 1);
    const QString report = form_->boxes.at(0).informativeText;
    QVERIFY(!report.isEmpty());
    form_->showConsoleWindow();
    QTRY_VERIFY(consoleText().endsWith(QStringLiteral("=== Error: %1 ===").arg(report)));
    QVERIFY(consoleText().startsWith(QStringLiteral("=== ")));
    QVERIFY(consoleText().contains(QStringLiteral("  127.0.0.1:%1 ===").arg(router_->port())));
}

void ConsoleWindowTest::copyAndSaveTakeTheWholeText() {
    kolvane::ConsoleRecord record;
    record.sessionOpened("192.168.0.1");
    record.routerText("pp name \x83\x5c\x83\x89\x92\xca\x90\x4d", true); // ソラ通信
    record.typed("connect 2\r");
    record.typedPassword();
    record.connectionEnded(kolvane::ConnectionEnd::ClosedByKolvane);
    ScriptedConsoleWindow view(record);
    view.show();
    const QString shown = view.findChild<QPlainTextEdit*>("ConsoleText")->toPlainText();
    QVERIFY(shown.endsWith(QStringLiteral(
        "\npp name ソラ通信\n» connect 2\n» (password)\n=== Closed by Kolvane ===")));

    view.findChild<QPushButton*>("CopyButton")->click();
    QCOMPARE(QApplication::clipboard()->text(), shown);

    QTemporaryDir dir;
    view.path = dir.filePath(QStringLiteral("console.txt"));
    view.findChild<QPushButton*>("SaveButton")->click();
    QFile saved(view.path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), shown + '\n');
    QVERIFY(view.errors.isEmpty());

    // Cancelled: nothing written. Unwritable: said so.
    view.path.clear();
    view.findChild<QPushButton*>("SaveButton")->click();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"console.txt"});
    QVERIFY(!view.saveTo(dir.filePath(QStringLiteral("missing/console.txt"))));
    QCOMPARE(view.errors.size(), 1);
    QVERIFY(view.errors.first().contains(QStringLiteral("missing")));
}

void ConsoleWindowTest::closesWithEscapeAndCtrlW_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << (Qt::CTRL | Qt::Key_W);
}

void ConsoleWindowTest::closesWithEscapeAndCtrlW() {
    QFETCH(QKeyCombination, key);

    form_->showConsoleWindow();
    ConsoleWindow& console = form_->consoleWindow();
    // As the desktop hands a new window the keyboard.
    QApplication::setActiveWindow(&console);
    QVERIFY(QTest::qWaitForWindowActive(&console));
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    QTRY_VERIFY(!console.isVisible());
    // The main window stays, and the console opens again.
    QVERIFY(form_->isVisible());
    form_->showConsoleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
}

void ConsoleWindowTest::screenReadersSeeADialogWithReadOnlyText() {
    form_->showConsoleWindow();
    ConsoleWindow& console = form_->consoleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&console);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Router console"));

    auto* text = console.findChild<QPlainTextEdit*>("ConsoleText");
    const QString shown = QStringLiteral("first line\n» (password)\nlast line");
    text->setPlainText(shown);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(text);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Router console"));
    QVERIFY(node->state().readOnly);
    QVERIFY(node->state().multiLine);
    QVERIFY(!node->state().editable);
    QAccessibleTextInterface* lines = node->textInterface();
    QVERIFY(lines != nullptr);
    // Walked line by line, as a screen reader does.
    int start = 0;
    int end = 0;
    for (const QString& line : shown.split(u'\n')) {
        QCOMPARE(
            lines->textAtOffset(int(shown.indexOf(line)), QAccessible::LineBoundary, &start, &end)
                .trimmed(),
            line);
    }
    // And by character and word.
    QCOMPARE(lines->textAtOffset(6, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("line"));
    QCOMPARE(lines->textAtOffset(0, QAccessible::CharBoundary, &start, &end), QStringLiteral("f"));
    QCOMPARE(lines->text(0, lines->characterCount()), shown);
    // The arrows move a caret through it, and a screen reader with it.
    text->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Down);
    QCOMPARE(lines->cursorPosition(), int(shown.indexOf(u'»')));
}

QTEST_MAIN(ConsoleWindowTest)
#include "console_window_test.moc"
