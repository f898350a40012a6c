// Whole sessions driven through the main window's own slots against the
// router simulator on the loopback.

#include "recording_form.h"
#include "window_router.h"

#include <application_setup.h>
#include <router_session.h>
#include <router_simulator.h>
#include <test_data.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTime>

#include <algorithm>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

Q_DECLARE_METATYPE(kolvane::Fault)

using namespace kolvane;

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

// The connections the router saw.
int connectionsSeen(const kolvane::Transcript& transcript) {
    return static_cast<int>(std::count_if(
        transcript.entries().begin(), transcript.entries().end(), [](const TranscriptEntry& entry) {
            return entry.kind == TranscriptEntry::Kind::Connection;
        }));
}

// A peer that accepts and then never says what a router says: nothing at
// all, or another protocol's greeting.
class WrongPeer {
public:
    explicit WrongPeer(QByteArray greeting) {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_,
                         [this, greeting = std::move(greeting)] {
                             QTcpSocket* peer = server_.nextPendingConnection();
                             peer->write(greeting);
                             received_.append(peer);
                         });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    bool stillConnected() const {
        return !received_.isEmpty() && received_.last()->state() == QAbstractSocket::ConnectedState;
    }

private:
    QTcpServer server_;
    QList<QTcpSocket*> received_;
};

// A port whose connection attempts go unanswered: its queue of connections
// not yet accepted is full, so the kernel drops every further SYN.
class UnansweredPort {
public:
    UnansweredPort() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::connect(filler_, reinterpret_cast<sockaddr*>(&address), length);
    }
    ~UnansweredPort() {
        ::close(filler_);
        ::close(listener_);
    }
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

private:
    int listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    quint16 port_ = 0;
};

const QByteArray kSshGreeting = "SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n";

} // namespace

class WindowSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listThenConnectTheChosenProvider();
    void listingWithoutProvidersShowsItsBox();
    void refusedConnectionShowsOneBox();
    void firstConnectAsksToChooseAndPressAgain();
    void closingMidSessionSendsNothing();
    void secondPressIsCarriedOutOnce_data();
    void secondPressIsCarriedOutOnce();
    void onlyTheLatestRequestReachesTheRouter_data();
    void onlyTheLatestRequestReachesTheRouter();
    void escapeLeavesAWrongPeer_data();
    void escapeLeavesAWrongPeer();
    void changedAddressLeavesASilentPeer();
    void changedAddressReplacesAnUnansweredAttempt();
    void routerClosingMidListingSaysSo();
    void lastRequestSaysWhatBecameOfIt_data();
    void lastRequestSaysWhatBecameOfIt();

private:
    void startRouter(kolvane::SimulatorOptions options) { router_.start(*form_, options); }
    void waitForSessions(int count) { router_.waitForSessions(*form_, count); }
    QLineEdit& edit(const char* name) { return *form_->findChild<QLineEdit*>(name); }
    QComboBox& providerList() { return *form_->findChild<QComboBox*>("ComboBox1"); }
    void press(const QString& button);
    // The router with three providers and no fault.
    void startThreeProviderRouter();
    // The router saw one connection, a whole listing session, and the
    // window shows its list and no box.
    void checkOneListingSession();

    std::unique_ptr<RecordingForm> form_;
    WindowRouter router_;
};

void WindowSessionTest::initTestCase() {
    kolvane::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
}

void WindowSessionTest::init() {
    form_ = std::make_unique<RecordingForm>();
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
    QCOMPARE(form_->statuses, kListingSession);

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
    form_->statuses.clear();
    list.setCurrentIndex(2);
    form_->findChild<QCheckBox*>("CheckBox2")->setChecked(true);
    form_->SpeedButton1Click();
    waitForSessions(2);

    QCOMPARE(form_->statuses, (QStringList{"Connect to RTA50i", "Send Login Password", "Usr Login",
                                           "Send Admin command", "Send Admin Password",
                                           "Admin Login", "Done", "Quit", "No Login"}));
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

    QCOMPARE(
        form_->boxes,
        (QList<ShownBox>{
            {"Error", "Cannot get Provider List", QMessageBox::Critical, {}, QMessageBox::Ok}}));
    QCOMPARE(form_->statuses, kListingSession);
    QCOMPARE(providerList().count(), 0);
    QVERIFY(edit("Edit4").text().isEmpty());
    // Nothing was found, so nothing counts as read: the next press reads
    // the listing again.
    form_->statuses.clear();
    form_->SpeedButton3Click();
    waitForSessions(2);
    QCOMPARE(form_->statuses, kListingSession);
    QCOMPARE(form_->boxes.size(), 2);
    QCOMPARE(providerList().count(), 0);
}

void WindowSessionTest::refusedConnectionShowsOneBox() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("three-providers.txt");
    options.fault = kolvane::Fault::Refuse;
    startRouter(options);

    form_->SpeedButton1Click();
    QTRY_COMPARE(form_->boxes.size(), 1);
    // The failure, and beneath it what the socket layer says of its cause.
    const QString report = QStringLiteral("Connection refused (127.0.0.1:%1)").arg(router_->port());
    QCOMPARE(form_->boxes.at(0), (ShownBox{"Kolvane", "Cannot connect RTA50i",
                                           QMessageBox::Critical, report, QMessageBox::Ok}));
    QTest::qWait(50);
    QCOMPARE(form_->boxes.size(), 1);
    QCOMPARE(form_->statuses, (QStringList{"Connect to RTA50i", "No Login"}));
    QVERIFY(!form_->link().socket().isActive());
}

void WindowSessionTest::firstConnectAsksToChooseAndPressAgain() {
    startThreeProviderRouter();
    auto& label = *form_->findChild<QLabel*>("LastRequest");
    form_->SpeedButton1Click();
    waitForSessions(1);
    QVERIFY2(label.text().startsWith(QLatin1String("list read: choose, press Connect again ")),
             qPrintable(label.text()));
    QVERIFY(form_->boxes.isEmpty());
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
    QTRY_COMPARE_WITH_TIMEOUT(form_->statuses.value(form_->statuses.size() - 1),
                              QStringLiteral("Get Config"), kSessionMs);
    QVERIFY(form_->link().socket().isEstablished());
    form_->statuses.clear();

    QVERIFY(form_->close());
    // The disconnect event ran within the close.
    QCOMPARE(form_->statuses, QStringList{"No Login"});
    QCOMPARE(form_->link().console().session().state, kolvane::DialogueState::WaitLogin);
    QVERIFY(!form_->link().socket().isActive());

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

void WindowSessionTest::startThreeProviderRouter() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("three-providers.txt");
    startRouter(options);
}

void WindowSessionTest::checkOneListingSession() {
    QCOMPARE(connectionsSeen(router_->transcript()), 1);
    QCOMPARE(adminCommands(router_->transcript(), 1), (QList<QByteArray>{"show config", "quit"}));
    QCOMPARE(providerList().count(), 3);
    QVERIFY(form_->boxes.isEmpty());
}

void WindowSessionTest::press(const QString& button) {
    if (button == "Connect") {
        form_->SpeedButton1Click();
    } else if (button == "Disconnect") {
        form_->SpeedButton2Click();
    } else {
        form_->SpeedButton3Click();
    }
}

// A press whose connection failed leaves its request pending; the next
// press's request replaces it, so the router never gets both.
void WindowSessionTest::onlyTheLatestRequestReachesTheRouter_data() {
    QTest::addColumn<QString>("failedPress");
    QTest::addColumn<QString>("laterPress");
    QTest::addColumn<bool>("changeDefaultRoute");
    QTest::addColumn<QList<QByteArray>>("commands");

    const QList<QByteArray> connectHanaNet = {"connect 1", "pp select 1", "isdn auto disconnect on",
                                              "quit"};
    const QList<QByteArray> disconnectHanaNet = {"disconnect 1", "pp select 1",
                                                 "isdn auto disconnect off", "quit"};
    QTest::newRow("failed Disconnect, then Connect") << "Disconnect"
                                                     << "Connect" << false << connectHanaNet;
    QTest::newRow("failed Disconnect, then Connect moving the route")
        << "Disconnect"
        << "Connect" << true
        << QList<QByteArray>{"pp select 3", "ip pp route delete default", "pp select 1",
                             "ip pp route add net default 1"} +
               connectHanaNet;
    QTest::newRow("failed Connect, then Disconnect") << "Connect"
                                                     << "Disconnect" << false << disconnectHanaNet;
    QTest::newRow("failed Connect moving the route, then Disconnect")
        << "Connect"
        << "Disconnect" << true << disconnectHanaNet;
}

void WindowSessionTest::onlyTheLatestRequestReachesTheRouter() {
    QFETCH(QString, failedPress);
    QFETCH(QString, laterPress);
    QFETCH(bool, changeDefaultRoute);
    QFETCH(QList<QByteArray>, commands);
    startThreeProviderRouter();
    form_->SpeedButton3Click();
    waitForSessions(1);
    form_->findChild<QCheckBox*>("CheckBox2")->setChecked(changeDefaultRoute);

    QVERIFY(router_->setFault(kolvane::Fault::Refuse));
    press(failedPress);
    // "Cannot connect RTA50i", with the socket layer's report.
    QTRY_COMPARE(form_->boxes.size(), 1);
    QVERIFY(router_->setFault(kolvane::Fault::None));
    press(laterPress);
    waitForSessions(2);

    QCOMPARE(connectionsSeen(router_->transcript()), 2);
    QCOMPARE(adminCommands(router_->transcript(), 2), commands);
    QCOMPARE(form_->boxes.size(), 1);
}

// A second press while the session logs in is carried out by it; one while
// it logs out gets a session of its own. The press comes from the event
// loop when the status shows, as a click between two reads would.
void WindowSessionTest::secondPressIsCarriedOutOnce_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QList<QList<QByteArray>>>("sessions");

    const QList<QByteArray> connectHanaNet = {"connect 1", "pp select 1", "isdn auto disconnect on",
                                              "quit"};
    const QList<QByteArray> disconnectHanaNet = {"disconnect 1", "pp select 1",
                                                 "isdn auto disconnect off", "quit"};
    QTest::newRow("Connect twice, the second during the login")
        << "Usr Login"
        << "Connect" << QList<QList<QByteArray>>{connectHanaNet};
    QTest::newRow("Connect twice, the second during the logout")
        << "Quit"
        << "Connect" << QList<QList<QByteArray>>{connectHanaNet};
    QTest::newRow("Disconnect during the login of a Connect")
        << "Send Admin command"
        << "Disconnect" << QList<QList<QByteArray>>{disconnectHanaNet};
    QTest::newRow("Disconnect during the logout of a Connect")
        << "Quit"
        << "Disconnect" << QList<QList<QByteArray>>{connectHanaNet, disconnectHanaNet};
}

void WindowSessionTest::secondPressIsCarriedOutOnce() {
    QFETCH(QString, status);
    QFETCH(QString, second);
    QFETCH(QList<QList<QByteArray>>, sessions);
    startThreeProviderRouter();
    form_->SpeedButton3Click();
    waitForSessions(1);

    bool pressed = false;
    const auto stopListening = qScopeGuard([this] { form_->onStatus = nullptr; });
    form_->onStatus = [&](const QString& text) {
        if (text == status && !pressed) {
            pressed = true;
            QMetaObject::invokeMethod(
                form_.get(), [&] { press(second); }, Qt::QueuedConnection);
        }
    };
    press(QStringLiteral("Connect"));
    waitForSessions(1 + int(sessions.size()));
    QTest::qWait(100);

    QVERIFY(pressed);
    QCOMPARE(connectionsSeen(router_->transcript()), 1 + sessions.size());
    for (qsizetype n = 0; n < sessions.size(); ++n) {
        QCOMPARE(adminCommands(router_->transcript(), int(n) + 2), sessions[n]);
    }
    QVERIFY(form_->boxes.isEmpty());
}

// A peer that accepts and never shows the login prompt holds the session
// in "Connect to RTA50i"; Escape lets the user out, keeping the request.
void WindowSessionTest::escapeLeavesAWrongPeer_data() {
    QTest::addColumn<QByteArray>("greeting");
    QTest::newRow("silent") << QByteArray();
    QTest::newRow("SSH server") << kSshGreeting;
}

void WindowSessionTest::escapeLeavesAWrongPeer() {
    QFETCH(QByteArray, greeting);
    startThreeProviderRouter();
    WrongPeer peer(greeting);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    edit("Edit1").setText(peer.address());
    form_->SpeedButton1Click();
    QTRY_VERIFY(form_->link().socket().isEstablished());
    QVERIFY(peer.stillConnected());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QCOMPARE(form_->statuses.last(), QStringLiteral("No Login"));
    QVERIFY(!form_->link().socket().isActive());
    QTRY_VERIFY(!peer.stillConnected());
    QCOMPARE(form_->link().console().session().pendingConnect, 1);
    QVERIFY(form_->boxes.isEmpty());

    // The next press reaches the router and goes its whole way.
    edit("Edit1").setText(router_.address());
    form_->statuses.clear();
    form_->SpeedButton3Click();
    waitForSessions(1);
    QCOMPARE(form_->statuses, kListingSession);
    checkOneListingSession();
}

void WindowSessionTest::changedAddressLeavesASilentPeer() {
    startThreeProviderRouter();
    WrongPeer peer({});

    edit("Edit1").setText(peer.address());
    form_->SpeedButton3Click();
    QTRY_VERIFY(form_->link().socket().isEstablished());
    edit("Edit1").setText(router_.address());
    form_->SpeedButton3Click();
    waitForSessions(1);

    QTRY_VERIFY(!peer.stillConnected());
    checkOneListingSession();
}

// An address that never answers would be given up only after 30 s; a
// corrected address goes ahead at once.
void WindowSessionTest::changedAddressReplacesAnUnansweredAttempt() {
    startThreeProviderRouter();
    const UnansweredPort unanswered;

    edit("Edit1").setText(unanswered.address());
    form_->SpeedButton1Click();
    QTest::qWait(100);
    QVERIFY(form_->link().socket().isActive());
    QVERIFY(!form_->link().socket().isEstablished());
    QElapsedTimer corrected;
    corrected.start();
    edit("Edit1").setText(router_.address());
    form_->SpeedButton1Click();
    waitForSessions(1);

    QCOMPARE_LT(corrected.elapsed(), 5000);
    checkOneListingSession();
    QCOMPARE(form_->link().console().session().pendingConnect, 1);
}

void WindowSessionTest::routerClosingMidListingSaysSo() {
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("three-providers.txt");
    options.fault = kolvane::Fault::CloseMidListing;
    startRouter(options);

    form_->SpeedButton3Click();
    waitForSessions(1);

    QCOMPARE(form_->boxes,
             (QList<ShownBox>{{"Error",
                               "RTA50i closed the connection before the provider list was read",
                               QMessageBox::Critical,
                               {},
                               QMessageBox::Ok}}));
    QCOMPARE(form_->statuses.last(), QStringLiteral("No Login"));
    QCOMPARE(router_->transcript().entries().last().detail, QByteArray("closed-mid-listing"));
    QCOMPARE(providerList().count(), 0);
}

void WindowSessionTest::lastRequestSaysWhatBecameOfIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("userPassword");
    QTest::addColumn<kolvane::Fault>("fault");
    QTest::addColumn<QString>("said");

    const QString right = QString::fromLatin1(WindowRouter::kUserPassword);
    QTest::newRow("connect") << "Connect" << 1 << right << kolvane::Fault::None
                             << QStringLiteral("connect ソラ通信");
    QTest::newRow("disconnect") << "Disconnect" << 0 << right << kolvane::Fault::None
                                << QStringLiteral("disconnect さくらネット");
    // The listing leaves pp 4 switched off.
    QTest::newRow("provider not enabled") << "Connect" << 3 << right << kolvane::Fault::None
                                          << QStringLiteral("connect ひかりNet (not enabled)");
    QTest::newRow("refused password") << "Connect" << 1 << "wrong-pw" << kolvane::Fault::None
                                      << QStringLiteral("connect ソラ通信 not sent");
    QTest::newRow("router gone before the commands")
        << "Disconnect" << 1 << right << kolvane::Fault::ResetBeforeCommands
        << QStringLiteral("disconnect ソラ通信 not sent");
}

void WindowSessionTest::lastRequestSaysWhatBecameOfIt() {
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(QString, userPassword);
    QFETCH(kolvane::Fault, fault);
    QFETCH(QString, said);
    kolvane::SimulatorOptions options;
    options.listingFile = testDataFile("shift-jis-names.txt");
    startRouter(options);
    auto& label = *form_->findChild<QLabel*>("LastRequest");

    form_->SpeedButton3Click();
    waitForSessions(1);
    // Reading the list is no request.
    QCOMPARE(label.text(), QString());

    providerList().setCurrentIndex(row);
    edit("Edit2").setText(userPassword);
    QVERIFY(router_->setFault(fault));
    const QTime now = QTime::currentTime();
    // To the second: the label shows no finer time.
    const QTime before = now.addMSecs(-now.msec());
    press(button);
    waitForSessions(2);
    const QTime after = QTime::currentTime();

    const QRegularExpression stamped(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(said) + QStringLiteral(" (\\d\\d:\\d\\d:\\d\\d)")));
    const QRegularExpressionMatch match = stamped.match(label.text());
    QVERIFY2(match.hasMatch(), qPrintable(label.text()));
    const QTime stamp = QTime::fromString(match.captured(1), QStringLiteral("HH:mm:ss"));
    QVERIFY2(before <= stamp && stamp <= after, qPrintable(match.captured(1)));
    // The core's status texts are as they were.
    QCOMPARE(form_->statuses.last(), QStringLiteral("No Login"));
    // A screen reader hears the whole text, with what it is.
    QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name),
             "Last request: " + label.text());
}

QTEST_MAIN(WindowSessionTest)
#include "window_session_test.moc"
