// Whole console sessions: the session core on the real socket layer, against
// the router simulator in this process, over TCP on 127.0.0.1. Each scenario
// presses buttons as a user would and checks what the router received (the
// simulator's transcript, byte for byte) and what the window was told to show.

#include "session_run.h"

#include <test_data.h>

#include <QTest>

using namespace kolvane;
using namespace kolvane::testing;

namespace {

// Each read event that leaves text on the console line gets a "\r" while the
// dialogue waits for the user or administrator prompt, so how the router's
// output was cut decides how many empty lines it receives. Everything else
// must come out the same. The pager prompt ends in its "--", so a page is
// turned once however the prompt is cut.
QByteArrayList withoutEmptyLines(const QByteArray& transcript) {
    QByteArrayList kept;
    for (const QByteArray& entry : transcript.split('\n')) {
        if (!(entry.startsWith("line ") && entry.endsWith(" \"\""))) {
            kept.append(entry);
        }
    }
    return kept;
}

} // namespace

Q_DECLARE_METATYPE(kolvane::Delivery)

class SessionScenariosTest : public QObject {
    Q_OBJECT

private slots:
    void wholeSessions_data();
    void wholeSessions();
    void deliveryKeepsTheConversation_data();
    void deliveryKeepsTheConversation();
    void emptyAddressEndsThePress();
};

void SessionScenariosTest::wholeSessions_data() {
    QTest::addColumn<Scenario>("scenario");

    const Step getList{Press::GetProviderList};
    const QByteArrayList afterLogin = kLogin + QByteArrayList{"status Done"};
    {
        Scenario s;
        s.steps = {getList};
        s.transcript = loggedIn(1) + listingRead(3) + quitAnsweringNo();
        s.display = firstSessionShows();
        QTest::newRow("first session reads the list") << s;
    }
    {
        Scenario s;
        s.router.listingFile = testDataFile("no-providers.txt");
        s.steps = {getList};
        s.transcript = loggedIn(1) + listingRead(1) + quitAnsweringNo();
        s.display = kLogin +
                    QByteArrayList{"status Get Config", "status Done",
                                   "outcome list no-provider-in-listing -1"} +
                    kLogout;
        QTest::newRow("listing without providers") << s;
    }
    {
        // The first press reads the list whatever the button; its request
        // waits for the next session, which types it for the item picked then.
        Scenario s;
        s.steps = {{Press::Connect, 0}, {Press::Connect, 2}};
        s.transcript = loggedIn(1) + listingRead(3) + quitAnsweringNo() + loggedIn(2) +
                       commandsTyped({"connect 3"}) + quitAnsweringNo();
        s.display = kLogin + listShown(kThreeProviders, "SoraLink") + kLogout + afterLogin +
                    QByteArrayList{"outcome connect sent 2"} + kLogout;
        s.display[s.display.indexOf("outcome list list-read -1")] =
            "outcome connect list-read-first 0";
        QTest::newRow("connect, default route kept") << s;
    }
    {
        Scenario s;
        s.router.quitStyle = QuitStyle::Prompt;
        s.steps = {getList, {Press::Connect, 0, true}};
        s.transcript = loggedIn(1) + listingRead(3) + quitAtPrompt() + loggedIn(2) +
                       commandsTyped({"pp select 3", "ip pp route delete default", "pp select 1",
                                      "ip pp route add net default 1", "connect 1", "pp select 1",
                                      "isdn auto disconnect on"}) +
                       quitAtPrompt();
        s.display = firstSessionShows() + afterLogin +
                    QByteArrayList{"route HanaNet", "outcome connect sent 0 settings"} + kLogout;
        QTest::newRow("connect moving the pp default route") << s;
    }
    {
        Scenario s;
        s.router.listingFile = testDataFile("gateway-route.txt");
        s.steps = {getList, {Press::Connect, 0, true, true}};
        s.transcript = loggedIn(1) + listingRead(2) + quitAnsweringNo() + loggedIn(2) +
                       commandsTyped({"ip route default gateway pp 1 metric 1", "connect 1",
                                      "pp select 1", "isdn auto disconnect off"}) +
                       quitAnsweringNo();
        s.display = kLogin + listShown({"HanaNet", "MizuNet"}, "MizuNet") + kLogout + afterLogin +
                    QByteArrayList{"route HanaNet", "outcome connect sent 0 settings"} + kLogout;
        QTest::newRow("connect moving the gateway default route") << s;
    }
    {
        Scenario s;
        s.router.quitStyle = QuitStyle::Prompt;
        s.steps = {getList, {Press::Disconnect, 0}};
        s.transcript = loggedIn(1) + listingRead(3) + quitAtPrompt() + loggedIn(2) +
                       commandsTyped({"disconnect 1", "pp select 1", "isdn auto disconnect off"}) +
                       quitAtPrompt();
        s.display = firstSessionShows() + afterLogin + QByteArrayList{"outcome disconnect sent 0"} +
                    kLogout;
        QTest::newRow("disconnect") << s;
    }
    {
        Scenario s;
        s.router.fault = Fault::Refuse;
        s.steps = {{Press::Connect}};
        s.display = {"status Connect to RTA50i", "status No Login",
                     "outcome connect socket-error -1 Connection refused (127.0.0.1:%port)"};
        QTest::newRow("connection refused") << s;
    }
    {
        // Reset as "quit" is typed. The error handler's deactivation runs the
        // disconnect event within it, hence "No Login" twice before the box;
        // the next session works as usual.
        Scenario s;
        s.router.fault = Fault::ResetWhileTyping;
        s.router.faultConnections = 1;
        s.steps = {getList, {Press::Connect, 2}};
        s.transcript = loggedIn(1) + listingRead(3) + "partial admin \"q\"\n" +
                       kKolvaneNegotiationChecked + "end reset\n" + loggedIn(2) +
                       commandsTyped({"connect 3"}) + quitAnsweringNo();
        s.display = kLogin + listShown(kThreeProviders, "SoraLink") +
                    QByteArrayList{"status Quit", "status No Login", "status No Login",
                                   "outcome list socket-error -1 after Connection reset by peer "
                                   "(127.0.0.1:%port)"} +
                    afterLogin + QByteArrayList{"outcome connect sent 2"} + kLogout;
        QTest::newRow("reset mid-session") << s;
    }
}

void SessionScenariosTest::wholeSessions() {
    QFETCH(Scenario, scenario);
    runScenario(scenario);
}

void SessionScenariosTest::deliveryKeepsTheConversation_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<quint32>("seed");

    for (const char* listing : {"three-providers.txt", "shift-jis-names.txt"}) {
        QTest::addRow("%s, one byte at a time", listing) << listing << Delivery::Byte << 1u;
        for (const quint32 seed : {1u, 7u, 23u}) {
            QTest::addRow("%s, random cuts, seed %u", listing, seed)
                << listing << Delivery::Random << seed;
        }
    }
}

void SessionScenariosTest::deliveryKeepsTheConversation() {
    QFETCH(QString, listing);
    QFETCH(Delivery, delivery);
    QFETCH(quint32, seed);

    Scenario scenario;
    scenario.router.listingFile = testDataFile(listing);
    scenario.steps = {{Press::GetProviderList}, {Press::Connect, 0, true}};
    SessionRun whole(scenario);
    scenario.router.delivery = delivery;
    scenario.router.seed = seed;
    SessionRun cut(scenario);
    for (SessionRun* run : {&whole, &cut}) {
        QVERIFY(run->start());
        for (const Step& step : scenario.steps) {
            QVERIFY2(run->perform(step), "the session did not end");
        }
    }
    QCOMPARE(withoutEmptyLines(cut.transcript()), withoutEmptyLines(whole.transcript()));
    QCOMPARE(cut.host.display, whole.host.display);
    // Both sessions were whole: the list read, the commands typed.
    QVERIFY(whole.transcript().contains("line admin \"connect 1\"\n"));
}

void SessionScenariosTest::emptyAddressEndsThePress() {
    SessionRun run(Scenario{});
    QVERIFY(run.start());
    run.host.address.clear();
    run.press({Press::Connect});
    // The press ended at the activation: no status, no request left pending,
    // passwords not taken.
    QCOMPARE(run.host.display, QByteArrayList{"refused Cannot connect: no address given"});
    const RouterSession& record = run.host.link.console().session();
    QCOMPARE(record.pendingConnect, 0);
    QVERIFY(record.userPassword.empty());
    QVERIFY(!run.host.link.socket().isActive());
}

QTEST_GUILESS_MAIN(SessionScenariosTest)
#include "session_scenarios_test.moc"
