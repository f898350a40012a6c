// Whole console sessions against the simulator in this process, over real
// TCP on 127.0.0.1, driven by a raw telnet client.

#include "output_pacer.h"
#include "router_simulator.h"
#include "scripted_client.h"
#include "test_data.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <netinet/tcp.h>

using namespace kolvane;
using namespace kolvane::testing;

Q_DECLARE_METATYPE(kolvane::Delivery)
Q_DECLARE_METATYPE(kolvane::QuitStyle)
Q_DECLARE_METATYPE(kolvane::Fault)
Q_DECLARE_METATYPE(kolvane::NegotiationCheck::Result)
Q_DECLARE_METATYPE(ScriptedClient::Answerer)

namespace {

const QByteArray pagerPrompt = "Press SPACE to continue --";
const QByteArray pagerErase = '\r' + QByteArray(pagerPrompt.size(), ' ') + '\r';

SimulatorOptions optionsFor(const QString& listing) {
    SimulatorOptions options;
    options.port = 0;
    options.userPassword = "userpw";
    options.adminPassword = "adminpw";
    options.listingFile = testDataFile(listing);
    return options;
}

QByteArrayList listingLines(const QString& listing) {
    QFile file(testDataFile(listing));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList lines = file.readAll().split('\n');
    lines.removeLast();
    return lines;
}

int pagerPromptsFor(const QByteArrayList& lines, int pageLines) {
    return pageLines == 0 ? 0 : (int(lines.size()) - 1) / pageLines;
}

// The prompt has come and nothing follows it, no line end either.
bool prompted(ScriptedClient& client, const QByteArray& prompt) {
    return client.waitFor(prompt) && client.consoleText().endsWith(prompt);
}

QByteArray joinedLines(const QByteArrayList& lines) {
    QByteArray joined;
    for (const QByteArray& line : lines)
        joined += line + "\r\n";
    return joined;
}

// The commands Kolvane types to connect pp 1 with a route change, back to back.
const QByteArrayList connectCommands = {"pp select 3",
                                        "ip pp route delete default",
                                        "pp select 1",
                                        "ip pp route add net default 1",
                                        "connect 1",
                                        "pp select 1",
                                        "isdn auto disconnect on"};

class Session {
public:
    explicit Session(const SimulatorOptions& options)
        : simulator(options), closed(&simulator, &RouterSimulator::sessionClosed) {}

    bool start() { return simulator.start() && client.connectTo(simulator.port()); }

    // Both logins, each first with a wrong password.
    bool logIn() {
        return prompted(client, "Password: ") && typed("wrong\r", "\r\nPassword: ") &&
               typed("userpw\r", "\r\nRTA50i console (kolvane-routersim)\r\n> ") &&
               typed("administrator\r", "administrator\r\nPassword: ") &&
               typed("nope\r", "\r\n> ") &&
               typed("administrator\r", "administrator\r\nPassword: ") &&
               typed("adminpw\r", "\r\n# ");
    }

    // "show config", turning every page, up to the administrator prompt after it.
    bool readListing(const QByteArrayList& lines, int pageLines) {
        client.type("show config\r");
        for (int prompt = 0; prompt < pagerPromptsFor(lines, pageLines); ++prompt) {
            if (!prompted(client, pagerPrompt))
                return false;
            client.type(" ");
        }
        return prompted(client, lines.last() + "\r\n# ");
    }

    bool typeConnectCommands() {
        client.type(connectCommands.join('\r') + '\r');
        return prompted(client, connectCommands.last() + "\r\n# ");
    }

    bool quit(QuitStyle style) {
        if (style == QuitStyle::YesNoQuestion) {
            if (!typed("quit\r", "quit\r\nSave new configuration ? (Y/N)") ||
                !typed("N", "N\r\n> "))
                return false;
        } else if (!typed("quit\r", "quit\r\n> ")) {
            return false;
        }
        client.type("quit\r");
        return client.waitForDisconnected() && (closed.count() == 1 || closed.wait());
    }

    bool typed(const QByteArray& bytes, const QByteArray& answer) {
        client.type(bytes);
        return prompted(client, answer);
    }

    RouterSimulator simulator;
    QSignalSpy closed;
    ScriptedClient client;
};

} // namespace

class RouterSimulatorSessions : public QObject {
    Q_OBJECT

private slots:
    void standardSession_data();
    void standardSession();
    void deliveryModesGiveTheSameStream_data();
    void deliveryModesGiveTheSameStream();
    void listingThroughThePager_data();
    void listingThroughThePager();
    void keysTypedAtThePagerAreReadAfterTheListing();
    void negotiationCheck_data();
    void negotiationCheck();
    void refusedConnectionsUntilTheFaultIsLifted();
    void closeMidListingSparesLaterConnections();
    void resetWhileTyping_data();
    void resetWhileTyping();
    void listingFaultsOnTheWire_data();
    void listingFaultsOnTheWire();
    void floodBeforeLogin();
    void trickleAfterListingIsPaced();
    void resetBeforeCommands();
    void connectionsAreServedOneAtATime();
    void connectionLeftWhileWaitingEndsAtItsTurn_data();
    void connectionLeftWhileWaitingEndsAtItsTurn();
    void transcriptFileHoldsTheSameText();
};

void RouterSimulatorSessions::standardSession_data() {
    QTest::addColumn<QuitStyle>("style");
    QTest::addColumn<QByteArray>("quitEntries");
    QTest::newRow("Y/N question") << QuitStyle::YesNoQuestion
                                  << QByteArray("line admin \"quit\"\n"
                                                "question-key \"N\"\n");
    QTest::newRow("straight to the prompt")
        << QuitStyle::Prompt << QByteArray("line admin \"quit\"\n");
}

void RouterSimulatorSessions::standardSession() {
    QFETCH(QuitStyle, style);
    QFETCH(QByteArray, quitEntries);
    SimulatorOptions options = optionsFor("three-providers.txt");
    options.quitStyle = style;
    Session session(options);
    QVERIFY(session.start());

    QVERIFY(session.logIn());
    QVERIFY(session.readListing(listingLines("three-providers.txt"), 24));
    QVERIFY(session.typeConnectCommands());
    QVERIFY(session.quit(style));

    QByteArray commandEntries;
    for (const QByteArray& command : connectCommands)
        commandEntries += "line admin \"" + command + "\"\n";
    const QByteArray expected = "connection 1\n" + kKolvaneNegotiationAnswers +
                                "line user-password \"wrong\"\n"
                                "line user-password \"userpw\"\n"
                                "line user \"administrator\"\n"
                                "line admin-password \"nope\"\n"
                                "line user \"administrator\"\n"
                                "line admin-password \"adminpw\"\n"
                                "line admin \"show config\"\n"
                                "pager-key \" \"\n"
                                "pager-key \" \"\n" +
                                commandEntries + quitEntries + "line user \"quit\"\n" +
                                kKolvaneNegotiationChecked + "end quit\n";
    QCOMPARE(session.simulator.transcript().text(), expected);
    QVERIFY(session.simulator.negotiationCheck().allAnswered());
    // An orderly close: the peer's FIN, not a reset.
    QCOMPARE(session.client.tcpState(), int(TCP_CLOSE_WAIT));
}

void RouterSimulatorSessions::deliveryModesGiveTheSameStream_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("byte") << "three-providers.txt" << Delivery::Byte << 1u;
    QTest::newRow("random, seed 2") << "three-providers.txt" << Delivery::Random << 2u;
    QTest::newRow("random, seed 7") << "three-providers.txt" << Delivery::Random << 7u;
    QTest::newRow("Shift JIS, byte") << "shift-jis-names.txt" << Delivery::Byte << 1u;
    QTest::newRow("Shift JIS, random") << "shift-jis-names.txt" << Delivery::Random << 5u;
}

void RouterSimulatorSessions::deliveryModesGiveTheSameStream() {
    QFETCH(QString, listing);
    QFETCH(Delivery, delivery);
    QFETCH(quint32, seed);
    const QByteArrayList lines = listingLines(listing);
    const auto runSession = [&](Session& session) {
        QVERIFY(session.start());
        QVERIFY(session.logIn());
        QVERIFY(session.readListing(lines, 24));
        QVERIFY(session.typeConnectCommands());
        QVERIFY(session.quit(QuitStyle::YesNoQuestion));
    };
    Session whole(optionsFor(listing));
    runSession(whole);
    SimulatorOptions options = optionsFor(listing);
    options.delivery = delivery;
    options.seed = seed;
    Session cut(options);
    runSession(cut);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(cut.client.received(), whole.client.received());
    QCOMPARE(cut.simulator.transcript().text(), whole.simulator.transcript().text());
    QVERIFY(cut.client.readsEndingInsideCommand() > 0);
    if (listing.startsWith(QLatin1String("shift-jis")))
        QVERIFY(cut.client.readsEndingInsideCharacter() > 0);
}

void RouterSimulatorSessions::listingThroughThePager_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<int>("pageLines");
    QTest::addColumn<int>("pagerPrompts");
    QTest::newRow("three providers") << "three-providers.txt" << 24 << 2;
    QTest::newRow("no pager") << "three-providers.txt" << 0 << 0;
    QTest::newRow("ends on a page's last line") << "gateway-route.txt" << 31 << 0;
    QTest::newRow("one line after a page") << "gateway-route.txt" << 30 << 1;
    QTest::newRow("no providers") << "no-providers.txt" << 24 << 0;
    QTest::newRow("many providers") << "many-providers.txt" << 24 << 8;
    QTest::newRow("Shift JIS names") << "shift-jis-names.txt" << 10 << 3;
}

void RouterSimulatorSessions::listingThroughThePager() {
    QFETCH(QString, listing);
    QFETCH(int, pageLines);
    QFETCH(int, pagerPrompts);
    const QByteArrayList lines = listingLines(listing);
    QCOMPARE(pagerPromptsFor(lines, pageLines), pagerPrompts);
    SimulatorOptions options = optionsFor(listing);
    options.pageLines = pageLines;
    Session session(options);
    QVERIFY(session.start());
    QVERIFY(session.logIn());

    QVERIFY(session.readListing(lines, pageLines));

    const QByteArray text = session.client.consoleText();
    const qsizetype start = text.lastIndexOf("show config\r\n") + 13;
    QByteArray printed = text.mid(start, text.size() - start - 2);
    QCOMPARE(int(printed.count(pagerPrompt + pagerErase)), pagerPrompts);
    printed.replace(pagerPrompt + pagerErase, "");
    QCOMPARE(printed, joinedLines(lines));
}

void RouterSimulatorSessions::keysTypedAtThePagerAreReadAfterTheListing() {
    Session session(optionsFor("three-providers.txt"));
    QVERIFY(session.start());
    QVERIFY(session.logIn());
    const QByteArrayList lines = listingLines("three-providers.txt");

    session.client.type("show config\r\r");
    QVERIFY(prompted(session.client, pagerPrompt));
    session.client.type("quit\r ");
    QVERIFY(prompted(session.client, pagerPrompt));
    session.client.type(" ");

    // Not echoed while the pager waits; read once the listing is over.
    QVERIFY(prompted(session.client,
                     lines.last() + "\r\n# \r\n# quit\r\nSave new configuration ? (Y/N)"));
    const QByteArray transcript = session.simulator.transcript().text();
    QVERIFY(transcript.endsWith("line admin \"show config\"\n"
                                "pager-key \" \"\n"
                                "pager-key \" \"\n"
                                "line admin \"\"\n"
                                "line admin \"quit\"\n"));
}

void RouterSimulatorSessions::negotiationCheck_data() {
    using Result = NegotiationCheck::Result;
    QTest::addColumn<ScriptedClient::Answerer>("answerer");
    QTest::addColumn<QList<Result>>("results");
    const QList<Result> allAnswered(9, Result::Answered);
    QTest::newRow("as Kolvane answers")
        << ScriptedClient::Answerer(ScriptedClient::kolvaneAnswer) << allAnswered;
    QList<Result> echoRefused = allAnswered;
    echoRefused[4] = Result::Different;
    QTest::newRow("echo refused") << ScriptedClient::Answerer([](const QByteArray& command) {
        if (command == QByteArray("\xff\xfb\x01", 3))
            return QByteArray("\xff\xfe\x01", 3);
        return ScriptedClient::kolvaneAnswer(command);
    }) << echoRefused;
    QList<Result> speedIgnored = allAnswered;
    speedIgnored[1] = Result::Missing;
    speedIgnored[8] = Result::Missing;
    speedIgnored[7] = Result::Different;
    QTest::newRow("speed ignored, another terminal type")
        << ScriptedClient::Answerer([](const QByteArray& command) {
               if (command.size() >= 3 && command[2] == 32)
                   return QByteArray();
               if (command.startsWith(QByteArray("\xff\xfa\x18", 3)))
                   return QByteArray("\xff\xfa\x18\x00VT100\xff\xf0", 11);
               return ScriptedClient::kolvaneAnswer(command);
           })
        << speedIgnored;
}

void RouterSimulatorSessions::negotiationCheck() {
    QFETCH(ScriptedClient::Answerer, answerer);
    QFETCH(QList<NegotiationCheck::Result>, results);
    RouterSimulator simulator(optionsFor("three-providers.txt"));
    QSignalSpy closed(&simulator, &RouterSimulator::sessionClosed);
    QVERIFY(simulator.start());
    ScriptedClient client(answerer);
    QVERIFY(client.connectTo(simulator.port()));
    QVERIFY(prompted(client, "Password: "));
    QVERIFY(client.close());
    QVERIFY(closed.count() == 1 || closed.wait());

    QList<NegotiationCheck::Result> found;
    for (const NegotiationCheck::Item& item : simulator.negotiationCheck().items())
        found.append(item.result);
    QCOMPARE(found, results);
    QVERIFY(simulator.transcript().text().endsWith("end peer-closed\n"));
}

void RouterSimulatorSessions::refusedConnectionsUntilTheFaultIsLifted() {
    SimulatorOptions options = optionsFor("three-providers.txt");
    options.fault = Fault::Refuse;
    RouterSimulator simulator(options);
    QVERIFY(simulator.start());
    QVERIFY(simulator.port() != 0);

    ScriptedClient refused;
    QVERIFY(!refused.connectTo(simulator.port()));
    QCOMPARE(refused.lastError(), QAbstractSocket::ConnectionRefusedError);

    QVERIFY(simulator.setFault(Fault::None));
    ScriptedClient served;
    QVERIFY(served.connectTo(simulator.port()));
    QVERIFY(prompted(served, "Password: "));
}

void RouterSimulatorSessions::closeMidListingSparesLaterConnections() {
    SimulatorOptions options = optionsFor("three-providers.txt");
    options.fault = Fault::CloseMidListing;
    options.faultConnections = 1;
    options.closeAfterLines = 30;
    Session first(options);
    QVERIFY(first.start());
    QVERIFY(first.logIn());
    const QByteArrayList lines = listingLines("three-providers.txt");

    // Kolvane types "show config\r" and "\r" back to back.
    first.client.type("show config\r\r");
    QVERIFY(prompted(first.client, pagerPrompt));
    first.client.type(" ");
    QVERIFY(first.client.waitForDisconnected());
    QVERIFY(first.closed.count() == 1 || first.closed.wait());

    QVERIFY(first.client.consoleText().endsWith(pagerErase + joinedLines(lines.mid(24, 6))));
    QVERIFY(first.simulator.transcript().text().endsWith("line admin \"show config\"\n"
                                                         "pager-key \" \"\n"
                                                         "type-ahead \"\\x0d\"\n" +
                                                         kKolvaneNegotiationChecked +
                                                         "end closed-mid-listing\n"));

    ScriptedClient second;
    QVERIFY(second.connectTo(first.simulator.port()));
    QVERIFY(prompted(second, "Password: "));
    second.type("userpw\radministrator\radminpw\rshow config\r  ");
    QVERIFY(prompted(second, lines.last() + "\r\n# "));
}

void RouterSimulatorSessions::resetWhileTyping_data() {
    QTest::addColumn<bool>("readListing");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("lastEntries");
    QTest::newRow("first command after the listing")
        << true << QByteArray("\rquit\r") << QByteArray("line admin \"\"\npartial admin \"q\"\n");
    QTest::newRow("second command of a session")
        << false << QByteArray("connect 1\r\rdisconnect 1\r")
        << QByteArray("line admin \"connect 1\"\nline admin \"\"\npartial admin \"d\"\n");
}

void RouterSimulatorSessions::resetWhileTyping() {
    QFETCH(bool, readListing);
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, lastEntries);
    SimulatorOptions options = optionsFor("three-providers.txt");
    options.fault = Fault::ResetWhileTyping;
    Session session(options);
    QVERIFY(session.start());
    QVERIFY(session.logIn());
    if (readListing)
        QVERIFY(session.readListing(listingLines("three-providers.txt"), 24));

    session.client.type(typed);
    QVERIFY(session.client.waitForDisconnected());
    QVERIFY(session.closed.count() == 1 || session.closed.wait());

    QCOMPARE(session.client.tcpState(), int(TCP_CLOSE));
    QVERIFY(session.simulator.transcript().text().endsWith(
        lastEntries + kKolvaneNegotiationChecked + "end reset\n"));
}

void RouterSimulatorSessions::listingFaultsOnTheWire_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("beforeListing");
    QTest::addColumn<QByteArray>("beforeEachLine");
    QTest::addColumn<QByteArray>("afterPrompt");

    QTest::newRow("none") << Fault::None << QByteArray() << QByteArray() << QByteArray();
    // floodBytes 1000 rounds up to 14 lines of 72 bytes.
    QTest::newRow("flood in listing")
        << Fault::FloodInListing << OutputPacer::kFloodLine.repeated(14) << QByteArray()
        << QByteArray();
    QTest::newRow("stray IAC") << Fault::StrayIac << QByteArray()
                               << QByteArray("\xff"
                                             "x")
                               << QByteArray();
    QTest::newRow("endless subnegotiation")
        << Fault::EndlessSubnegotiation
        << QByteArray("\xff\xfa\x05") + QByteArray(64 * 1024, 'x') + "\r\n"
        << QByteArray() << QByteArray();
    QTest::newRow("trickle after listing")
        << Fault::TrickleAfterListing << QByteArray() << QByteArray() << QByteArray(5, '.');
}

// The bytes between the echo of "show config" and the end of what follows
// the listing's closing prompt, exactly.
void RouterSimulatorSessions::listingFaultsOnTheWire() {
    QFETCH(Fault, fault);
    QFETCH(QByteArray, beforeListing);
    QFETCH(QByteArray, beforeEachLine);
    QFETCH(QByteArray, afterPrompt);
    SimulatorOptions options = optionsFor("no-providers.txt");
    options.fault = fault;
    options.floodBytes = 1000;
    options.trickleBytes = 5;
    Session session(options);
    QVERIFY(session.start());
    QVERIFY(session.logIn());
    const qsizetype before = session.client.received().size();
    session.client.type("show config\r");

    QByteArray expected = "show config\r\n" + beforeListing;
    for (const QByteArray& line : listingLines("no-providers.txt"))
        expected += beforeEachLine + line + "\r\n";
    expected += "# " + afterPrompt;
    QVERIFY(QTest::qWaitFor(
        [&] { return session.client.received().size() - before >= expected.size(); }, 5000));
    QTest::qWait(20);
    QCOMPARE(session.client.received().mid(before), expected);
}

void RouterSimulatorSessions::floodBeforeLogin() {
    SimulatorOptions options = optionsFor("no-providers.txt");
    options.fault = Fault::FloodBeforeLogin;
    options.floodBytes = 3 * OutputPacer::kFloodWindow;
    Session session(options);
    QVERIFY(session.start());
    QVERIFY(prompted(session.client, "Password: "));
    const qsizetype lines =
        (options.floodBytes + OutputPacer::kFloodLine.size() - 1) / OutputPacer::kFloodLine.size();
    QCOMPARE(session.client.consoleText(), OutputPacer::kFloodLine.repeated(lines) + "Password: ");
    // The console was listening all along: the login goes on as usual.
    QVERIFY(session.typed("userpw\r", "\r\nRTA50i console (kolvane-routersim)\r\n> "));
}

void RouterSimulatorSessions::trickleAfterListingIsPaced() {
    SimulatorOptions options = optionsFor("no-providers.txt");
    options.fault = Fault::TrickleAfterListing;
    options.trickleBytes = 6;
    options.trickleIntervalMs = 25;
    Session session(options);
    QVERIFY(session.start());
    QVERIFY(session.logIn());
    session.client.type("show config\r");
    QVERIFY(session.client.waitFor("\r\n# "));
    QElapsedTimer clock;
    clock.start();
    // Typed during the trickle: the answer waits for the last dot.
    session.client.type("\r");
    QVERIFY(session.client.waitFor(QByteArray(6, '.') + "\r\n# "));
    // The first dot may be out before the clock starts; the other five
    // intervals, less the delay in seeing the prompt, are not.
    QVERIFY2(clock.elapsed() >= 4 * 25, "the dots came faster than one per interval");
}

void RouterSimulatorSessions::resetBeforeCommands() {
    SimulatorOptions options = optionsFor("three-providers.txt");
    options.fault = Fault::ResetBeforeCommands;
    Session session(options);
    QVERIFY(session.start());
    QVERIFY(session.logIn());
    session.client.type("\r");
    QVERIFY(session.client.waitForDisconnected());
    QVERIFY(session.closed.count() == 1 || session.closed.wait());

    // The prompt came before the reset.
    QVERIFY(session.client.consoleText().endsWith("\r\n# \r\n# "));
    QCOMPARE(session.client.tcpState(), int(TCP_CLOSE));
    QVERIFY(session.simulator.transcript().text().endsWith(
        "line admin-password \"adminpw\"\nline admin \"\"\n" + kKolvaneNegotiationChecked +
        "end reset\n"));
}

void RouterSimulatorSessions::connectionsAreServedOneAtATime() {
    Session session(optionsFor("no-providers.txt"));
    QVERIFY(session.start());
    // Typed ahead, and silent afterwards: not even the negotiation is
    // answered, so nothing new arrives when its turn comes.
    ScriptedClient waiting([](const QByteArray&) { return QByteArray(); });
    QVERIFY(waiting.connectTo(session.simulator.port()));
    waiting.type("userpw\r");

    QVERIFY(session.logIn());
    QVERIFY(session.readListing(listingLines("no-providers.txt"), 24));
    QVERIFY(waiting.received().isEmpty());
    QVERIFY(session.quit(QuitStyle::YesNoQuestion));

    QVERIFY(prompted(waiting, "Password: \r\nRTA50i console (kolvane-routersim)\r\n> "));
    QVERIFY(session.simulator.transcript().text().contains("end quit\nconnection 2\n"));
}

void RouterSimulatorSessions::connectionLeftWhileWaitingEndsAtItsTurn_data() {
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("entries");
    QTest::newRow("closed") << false << QByteArray() << QByteArray();
    QTest::newRow("reset") << true << QByteArray() << QByteArray();
    QTest::newRow("typed, then closed")
        << false << QByteArray("userpw") << QByteArray("partial user-password \"userpw\"\n");
    QTest::newRow("typed, then reset")
        << true << QByteArray("userpw") << QByteArray("partial user-password \"userpw\"\n");
}

// A connection that arrives during a session and goes before its turn: its
// session reads what it typed, ends at once, and the next one is served.
void RouterSimulatorSessions::connectionLeftWhileWaitingEndsAtItsTurn() {
    QFETCH(bool, reset);
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, entries);
    Session first(optionsFor("no-providers.txt"));
    QVERIFY(first.start());
    QVERIFY(prompted(first.client, "Password: "));
    {
        ScriptedClient leaving;
        QVERIFY(leaving.connectTo(first.simulator.port()));
        leaving.type(typed);
        if (reset)
            leaving.reset();
        else
            QVERIFY(leaving.close());
    }
    // The simulator sees the waiting connection go while the first session runs.
    QVERIFY(first.typed("wrong\r", "\r\nPassword: "));
    QVERIFY(first.client.close());
    QVERIFY(first.closed.count() == 1 || first.closed.wait());

    ScriptedClient third;
    QVERIFY(third.connectTo(first.simulator.port()));
    QVERIFY(prompted(third, "Password: "));
    const QByteArray unanswered =
        QByteArray(kKolvaneNegotiationChecked).replace("answered", "missing");
    QVERIFY2(first.simulator.transcript().text().startsWith(
                 "connection 1\n" + kKolvaneNegotiationAnswers + "line user-password \"wrong\"\n" +
                 kKolvaneNegotiationChecked + "end peer-closed\n" + "connection 2\n" + entries +
                 unanswered + "end peer-closed\n" + "connection 3\n"),
             first.simulator.transcript().text().constData());
}

void RouterSimulatorSessions::transcriptFileHoldsTheSameText() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    SimulatorOptions options = optionsFor("no-providers.txt");
    options.transcriptFile = directory.filePath(QStringLiteral("transcript.txt"));
    // ソラ in Shift JIS: the second byte of the first character is '\'.
    options.userPassword = "\x83\x5c\x83\x89";
    Session session(options);
    QVERIFY(session.start());

    QVERIFY(prompted(session.client, "Password: "));
    QVERIFY(session.typed("\x83\x5c\x83\x89\r\n", "\r\n> "));
    session.client.type("quit\r");
    QVERIFY(session.client.waitForDisconnected());
    QVERIFY(session.closed.count() == 1 || session.closed.wait());

    QFile file(options.transcriptFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(written, session.simulator.transcript().text());
    QVERIFY(written.contains("line user-password \"\\x83\\\\\\x83\\x89\"\n"
                             "ignored \"\\x0a\"\n"
                             "line user \"quit\"\n"
                             "negotiation"));
}

QTEST_GUILESS_MAIN(RouterSimulatorSessions)
#include "routersim_sessions_test.moc"
