// Routers that misbehave, through the real socket layer and the session core:
// each scenario checks every byte Kolvane sent (the simulator's transcript)
// and everything the user was shown. Boxes are modal here, as in the window:
// socket events go on reaching the session while one is open.

#include "session_run.h"

#include <test_data.h>

#include <QTest>

using namespace kolvane;
using namespace kolvane::testing;

class HostilePeerTest : public QObject {
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
};

void HostilePeerTest::scenarios_data() {
    QTest::addColumn<Scenario>("scenario");

    const Step getList{Press::GetProviderList};
    // "Done" shown and the "\r" sent before the box.
    const QByteArrayList noProviders = {"status Get Config", "status Done",
                                        "outcome list no-provider-in-listing -1"};
    {
        // Dots trickle in after the empty listing's "# ", one read each, while
        // the box is open. The listing ends once: one box, and the session
        // goes on to its quit meanwhile. The list stays unread, so the next
        // press reads it again.
        Scenario s;
        s.router.listingFile = testDataFile("no-providers.txt");
        s.router.fault = Fault::TrickleAfterListing;
        s.router.trickleBytes = 200;
        s.router.trickleIntervalMs = 2;
        s.steps = {getList, getList};
        s.transcript = loggedIn(1) + listingRead(1) + quitAnsweringNo() + loggedIn(2) +
                       listingRead(1) + quitAnsweringNo();
        s.display = kLogin + noProviders + kLogout + kLogin + noProviders + kLogout;
        QTest::newRow("empty listing, bytes trickled after its prompt") << s;
    }
    {
        // Cut after pp 20's section; the next connection reads the listing
        // whole into a fresh table: pp 1 to 30, each once.
        Scenario s;
        s.router.listingFile = testDataFile("many-providers.txt");
        s.router.fault = Fault::CloseMidListing;
        s.router.faultConnections = 1;
        s.router.closeAfterLines = 112;
        s.steps = {getList, getList};
        QByteArrayList names;
        for (int pp = 1; pp <= 30; ++pp) {
            names.append(QByteArray("Provider") + QByteArray::number(pp).rightJustified(2, '0'));
        }
        // Having decided to close, the console reads nothing more; the "\r"
        // typed after "show config" waited at the pager unread.
        s.transcript = loggedIn(1) + line("admin", "show config") +
                       QByteArray("pager-key \" \"\n").repeated(4) + "type-ahead \"\\x0d\"\n" +
                       endedBy("closed-mid-listing") + loggedIn(2) + listingRead(9) +
                       quitAnsweringNo();
        s.display = kLogin +
                    QByteArrayList{"status Get Config", "status No Login",
                                   "outcome list closed-before-list -1"} +
                    kLogin + listShown(names, "") + kLogout;
        QTest::newRow("listing cut off, then read whole") << s;
    }
    {
        Scenario s;
        s.router.fault = Fault::StrayIac;
        s.steps = {getList};
        s.transcript = loggedIn(1) + listingRead(3) + quitAnsweringNo();
        s.display = firstSessionShows();
        QTest::newRow("IAC and a byte below 240 before every listing line") << s;
    }
    {
        Scenario s;
        s.router.fault = Fault::EndlessSubnegotiation;
        s.steps = {getList};
        s.transcript = loggedIn(1) + listingRead(3) + quitAnsweringNo();
        s.display = firstSessionShows();
        QTest::newRow("subnegotiation that never ends, before the listing") << s;
    }
    {
        Scenario s;
        s.router.listingFile = testDataFile("half-width-names.txt");
        s.steps = {getList};
        s.transcript = loggedIn(1) + listingRead(2) + quitAnsweringNo();
        s.display = kLogin +
                    listShown({"\xb1\xb2\xb3", "Two", "HalfWidth_ISDN64_AccessPoint_Osaka_No2\xb6"},
                              "Two") +
                    kLogout;
        QTest::newRow("half-width katakana names") << s;
    }
    // The session closes its connection (hence "No Login" twice: its own,
    // then the disconnect event's) before the box opens.
    const QByteArrayList refusedUser = {"status Connect to RTA50i", "status Send Login Password",
                                        "status No Login", "status No Login",
                                        "outcome connect user-password-refused -1"};
    const QByteArrayList refusedAdmin = {"status Connect to RTA50i",
                                         "status Send Login Password",
                                         "status Usr Login",
                                         "status Send Admin command",
                                         "status Send Admin Password",
                                         "status No Login",
                                         "status No Login",
                                         "outcome connect admin-password-refused -1"};
    const QByteArray toAdministrator = "connection 1\n" + kKolvaneNegotiationAnswers +
                                       line("user-password", kUserPassword) + line("user", "") +
                                       line("user", "administrator");
    {
        // The router asks for the password again. Kolvane sends nothing more
        // and closes; the request stays pending.
        Scenario s;
        Step connect{Press::Connect};
        connect.user = "wrong";
        connect.pendingConnectAfter = 1;
        s.steps = {connect};
        s.transcript = "connection 1\n" + kKolvaneNegotiationAnswers +
                       line("user-password", "wrong") + endedBy("peer-closed");
        s.display = refusedUser;
        QTest::newRow("wrong user password") << s;
    }
    {
        // The router answers the administrator password with the user prompt.
        Scenario s;
        Step connect{Press::Connect};
        connect.admin = "wrong";
        connect.pendingConnectAfter = 1;
        s.steps = {connect};
        s.transcript = toAdministrator + line("admin-password", "wrong") + endedBy("peer-closed");
        s.display = refusedAdmin;
        QTest::newRow("wrong administrator password") << s;
    }
    {
        // "Same as user" sends the user password, which this router refuses.
        Scenario s;
        Step connect{Press::Connect};
        connect.sameAsUser = true;
        connect.pendingConnectAfter = 1;
        s.steps = {connect};
        s.transcript =
            toAdministrator + line("admin-password", kUserPassword) + endedBy("peer-closed");
        s.display = refusedAdmin;
        QTest::newRow("same as user, refused as administrator password") << s;
    }
    {
        // Reset right after the prompt at which the connect commands go out.
        // The first command's send fails: nothing of the sequence goes out,
        // the request stays pending, and the next session types it.
        Scenario s;
        s.router.faultConnections = 1;
        Step failing{Press::Connect, 2};
        failing.routerFault = Fault::ResetBeforeCommands;
        failing.pendingConnectAfter = 1;
        s.steps = {getList, failing, {Press::Connect, 2}};
        s.transcript = loggedIn(1) + listingRead(3) + quitAnsweringNo() + loggedIn(2) +
                       endedBy("reset") + loggedIn(3) + commandsTyped({"connect 3"}) +
                       quitAnsweringNo();
        s.display = firstSessionShows() + kLogin +
                    QByteArrayList{"status Done", "status No Login", "status No Login",
                                   "outcome connect socket-error 2 Send failed: Connection reset "
                                   "by peer (127.0.0.1:%port)"} +
                    kLogin + QByteArrayList{"status Done", "outcome connect sent 2"} + kLogout;
        QTest::newRow("reset just before the commands go out") << s;
    }
}

void HostilePeerTest::scenarios() {
    QFETCH(Scenario, scenario);
    runScenario(scenario);
}

QTEST_GUILESS_MAIN(HostilePeerTest)
#include "hostile_peer_test.moc"
