// Whole sessions driven through the main window's own slots against the
// router simulator on the loopback.

#include "recording_form.h"
#include "window_router.h"

#include <application_setup.h>
#include <router_session.h>
#include <router_simulator.h>
#include <test_data.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using kolvane::TranscriptEntry;
using kolvane::testing::testDataFile;

constexpr int kSessionMs = WindowRouter::kSessionMs;

const QStringList kListingSession = {"Connect to RTA50i",
                                     "Send Login Password",
                                     "Usr Login",
                                     "Send Admin command",
                                     "Send Admin Password",
                                     "Admin Login",
                                     "Get Config",
                                     "Done",
                                     "Quit",
                                     "No Login"};

// The lines typed on one connection in administrator mode, blank ones left out.
QList<QByteArray> adminCommands(const kolvane::Transcript& transcript, int connection) {
    QList<QByteArray> commands;
    int current = 0;
    for (const TranscriptEntry& entry : transcript.entries()) {
        if (entry.kind == TranscriptEntry::Kind::Connection) {
            current = entry.detail.toInt();
        } else if (current == connection && entry.kind == TranscriptEntry::Kind::Line &&
                   entry.detail == "admin" && !entry.bytes.isEmpty()) {
            commands.append(entry.bytes);
        }
    }
    return commands;
}

// The bytes of the client that an entry stands for.
QByteArray typedBytes(const TranscriptEntry& entry) {
    switch (entry.kind) {
    case TranscriptEntry::Kind::Line:
        return entry.bytes + '\r';
    case TranscriptEntry::Kind::Telnet:
    case TranscriptEntry::Kind::Partial:
    case TranscriptEntry::Kind::TypeAhead:
    case TranscriptEntry::Kind::PagerKey:
    case TranscriptEntry::Kind::QuestionKey:
    case TranscriptEntry::Kind::Ignored:
        return entry.bytes;
    case TranscriptEntry::Kind::Connection:
    case TranscriptEntry::Kind::Negotiation:
    case TranscriptEntry::Kind::End:
        break;
    }
    return {};
}

} // namespace

class WindowSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listThenConnectTheChosenProvider();
    void listingWithoutProvidersShowsItsBox();
    void refusedConnectionShowsBothBoxes();
    void closingMidSessionSendsNothing();

private:
    void startRouter(kolvane::SimulatorOptions options) { router_.start(*form_, options); }
    void waitForSessions(int count) { router_.waitForSessions(*form_, count); }
    QLineEdit& edit(const char* name) { return *form_->findChild<QLineEdit*>(name); }
    QComboBox& providerList() { return *form_->findChild<QComboBox*>("ComboBox1"); }

    std::unique_ptr<RecordingForm> form_;
    WindowRouter router_;
    QStringList statuses_;
};

void WindowSessionTest::initTestCase() {
    kolvane::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
}

void WindowSessionTest::init() {
    form_ = std::make_unique<RecordingForm>();
    statuses_.clear();
    QObject::connect(form_->findChild<QStatusBar*>("StatusBar1"), &QStatusBar::messageChanged,
                     form_.get(), [this](const QString& text) { statuses_.append(text); });
    form_->show();
}

void WindowSessionTest::cleanup() {
    form_.reset();
    router_.stop();
}

void WindowSessionTest::listThenConnectTheChosenProvider() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("shift-jis-names.txt");
    options.pageLines = 10;
    startRouter(options);

    form_->SpeedButton3Click();
    waitForSessions(1);
    QCOMPARE(statuses_, kListingSession);

    // Names arrive as Shift JIS and show as the router's operator wrote them.
    QComboBox& list = providerList();
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.itemText(0), QStringLiteral("さくらネット"));
    QCOMPARE(list.itemText(1), QStringLiteral("ソラ通信"));
    QVERIFY2(list.itemText(2).startsWith(QStringLiteral("SoraTsushin_ISDN64_AccessPoint_Tokyo")),
             qPrintable(list.itemText(2)));
    QCOMPARE(list.itemText(3), QStringLiteral("ひかりNet"));
    QCOMPARE(list.currentIndex(), 0);
    QCOMPARE(edit("Edit4").text(), QStringLiteral("ソラ通信"));
    QVERIFY(form_->boxes.isEmpty());

    // Pick the third provider and move the default route to it.
    statuses_.clear();
    list.setCurrentIndex(2);
    form_->findChild<QCheckBox*>("CheckBox2")->setChecked(true);
    form_->SpeedButton1Click();
    waitForSessions(2);

    QCOMPARE(statuses_, (QStringList{"Connect to RTA50i", "Send Login Password", "Usr Login",
                                     "Send Admin command", "Send Admin Password", "Admin Login",
                                     "Done", "Quit", "No Login"}));
    QCOMPARE(adminCommands(router_->transcript(), 2),
             (QList<QByteArray>{"pp select 2", "ip pp route delete default", "pp select 3",
                                "ip pp route add net default 1", "connect 3", "quit"}));
    QCOMPARE(edit("Edit4").text(), list.itemText(2));
    QVERIFY(form_->boxes.isEmpty());
}

void WindowSessionTest::listingWithoutProvidersShowsItsBox() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("no-providers.txt");
    startRouter(options);

    form_->SpeedButton3Click();
    waitForSessions(1);

    QCOMPARE(form_->boxes, (QList<ShownBox>{{"Error", "Cannot get Provider List",
                                             QMessageBox::NoIcon, QMessageBox::Ok}}));
    QCOMPARE(statuses_, kListingSession);
    QCOMPARE(providerList().count(), 0);
    QVERIFY(edit("Edit4").text().isEmpty());
    // Nothing was found, so nothing counts as read: the next press reads
    // the listing again.
    statuses_.clear();
    form_->SpeedButton3Click();
    waitForSessions(2);
    QCOMPARE(statuses_, kListingSession);
    QCOMPARE(form_->boxes.size(), 2);
    QCOMPARE(providerList().count(), 0);
}

void WindowSessionTest::refusedConnectionShowsBothBoxes() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("three-providers.txt");
    options.fault = kolvane::Fault::Refuse;
    startRouter(options);

    form_->SpeedButton1Click();
    QTRY_COMPARE(form_->boxes.size(), 2);

    QCOMPARE(form_->boxes.at(0),
             (ShownBox{"Kolvane", "Cannot connect RTA50i", QMessageBox::NoIcon, QMessageBox::Ok}));
    // Then the socket layer's own report, on the application's error display.
    const ShownBox& report = form_->boxes.at(1);
    QCOMPARE(report.caption, QStringLiteral("Kolvane"));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(report.format, Qt::PlainText);
    QVERIFY2(report.text.contains(QString::number(router_->port())), qPrintable(report.text));
    QCOMPARE(statuses_, (QStringList{"Connect to RTA50i", "No Login"}));
    QVERIFY(!form_->socket().isActive());
}

void WindowSessionTest::closingMidSessionSendsNothing() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("three-providers.txt");
    options.pageLines = 5;
    // A pager prompt the window does not answer holds the session in the
    // middle of the listing, in administrator mode.
    options.pagerPrompt = "Press SPACE to continue";
    startRouter(options);

    form_->SpeedButton3Click();
    QTRY_COMPARE_WITH_TIMEOUT(statuses_.value(statuses_.size() - 1), QStringLiteral("Get Config"),
                              kSessionMs);
    QVERIFY(form_->socket().isEstablished());
    statuses_.clear();

    QVERIFY(form_->close());
    // The disconnect event ran within the close.
    QCOMPARE(statuses_, QStringList{"No Login"});
    QCOMPARE(form_->console().record().state, kolvane::WaitLogin);
    QVERIFY(!form_->socket().isActive());

    QTRY_COMPARE_WITH_TIMEOUT(router_.sessionsClosed().count(), 1, kSessionMs);
    const QList<TranscriptEntry>& entries = router_->transcript().entries();
    const auto showConfig = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.kind == TranscriptEntry::Kind::Line && entry.bytes == "show config";
    });
    QVERIFY(showConfig != entries.end());
    // Everything typed after the request for the listing: only the "\r"
    // that follows it. Closing added nothing, not even "quit".
    QByteArray typedAfterwards;
    for (auto entry = showConfig + 1; entry != entries.end(); ++entry) {
        typedAfterwards += typedBytes(*entry);
    }
    QCOMPARE(typedAfterwards, QByteArray("\r"));
    QCOMPARE(entries.last().kind, TranscriptEntry::Kind::End);
    QCOMPARE(entries.last().detail, QByteArray("peer-closed"));
}

QTEST_MAIN(WindowSessionTest)
#include "window_session_test.moc"
