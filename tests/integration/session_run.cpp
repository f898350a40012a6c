#include "session_run.h"

#include <test_data.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace kolvane::testing {

SimulatorOptions defaultRouter() {
    SimulatorOptions options;
    options.port = 0;
    options.userPassword = kUserPassword;
    options.adminPassword = kAdminPassword;
    options.listingFile = testDataFile(QStringLiteral("three-providers.txt"));
    return options;
}

QByteArray line(const char* mode, const QByteArray& text) {
    return "line " + QByteArray(mode) + " \"" + text + "\"\n";
}

QByteArray loggedIn(int connection, const QByteArray& adminPassword) {
    return "connection " + QByteArray::number(connection) + "\n" + kKolvaneNegotiationAnswers +
           line("user-password", kUserPassword) + line("user", "") + line("user", "administrator") +
           line("admin-password", adminPassword) + line("admin", "");
}

QByteArray listingRead(int pages) {
    QByteArray text = line("admin", "show config");
    for (int page = 1; page < pages; ++page) {
        text += "pager-key \" \"\n";
    }
    return text + line("admin", "") + line("admin", "");
}

QByteArray commandsTyped(const QByteArrayList& commands) {
    QByteArray text;
    for (const QByteArray& command : commands) {
        text += line("admin", command);
    }
    return text + line("admin", "");
}

QByteArray quitAnsweringNo() {
    return line("admin", "quit") + "question-key \"N\"\n" + line("user", "quit") +
           kKolvaneNegotiationChecked + "end quit\n";
}

QByteArray quitAtPrompt() {
    return line("admin", "quit") + line("user", "") + line("user", "quit") +
           kKolvaneNegotiationChecked + "end quit\n";
}

QByteArray endedBy(const char* reason) {
    return kKolvaneNegotiationChecked + "end " + reason + "\n";
}

const QByteArrayList kLogin = {"status Connect to RTA50i",   "status Send Login Password",
                               "status Usr Login",           "status Send Admin command",
                               "status Send Admin Password", "status Admin Login"};
const QByteArrayList kLogout = {"status Quit", "status No Login", "status No Login"};
const QByteArrayList kThreeProviders = {"HanaNet", "KumoISP", "SoraLink"};

QByteArrayList listShown(const QByteArrayList& names, const QByteArray& defaultRoute) {
    QByteArrayList shown{"status Get Config"};
    for (const QByteArray& name : names) {
        shown.append("add " + name);
    }
    shown.append("select 0");
    shown.append("route " + defaultRoute);
    shown.append("status Done");
    shown.append("outcome list list-read -1");
    return shown;
}

QByteArrayList firstSessionShows() {
    return kLogin + listShown(kThreeProviders, "SoraLink") + kLogout;
}

SessionRun::SessionRun(const Scenario& scenario)
    : refuses_(scenario.router.fault == Fault::Refuse), simulator_(scenario.router) {}

bool SessionRun::start() {
    if (!simulator_.start()) {
        qWarning() << simulator_.errorString();
        return false;
    }
    host.address = QStringLiteral("127.0.0.1:%1").arg(simulator_.port()).toStdString();
    return true;
}

bool SessionRun::perform(const Step& step) {
    const qsizetype sessionsBefore = closed_.count();
    press(step);
    return settle(sessionsBefore);
}

void SessionRun::press(const Step& step) {
    if (step.routerFault) {
        simulator_.setFault(*step.routerFault);
    }
    host.user = step.user.toStdString();
    host.admin = step.admin.toStdString();
    SessionConsole& console = host.link.console();
    console.CheckBox1Click(step.sameAsUser);
    console.CheckBox2Click(step.changeDefaultRoute);
    console.CheckBox3Click(step.autoDisconnectOff);
    host.choose(step.choose);
    host.link.guarded([&] {
        switch (step.press) {
        case Press::GetProviderList:
            console.SpeedButton3Click();
            break;
        case Press::Connect:
            console.SpeedButton1Click();
            break;
        case Press::Disconnect:
            console.SpeedButton2Click();
            break;
        }
    });
}

bool SessionRun::settle(qsizetype sessionsBefore) {
    // A refusing simulator never has a session to close.
    return waitUntil([&] {
        return !host.link.socket().isActive() && (refuses_ || closed_.count() > sessionsBefore);
    });
}

QByteArrayList SessionRun::expected(const QByteArrayList& display) const {
    QByteArrayList withPort;
    for (const QByteArray& entry : display) {
        withPort.append(QByteArray(entry).replace("%port", QByteArray::number(simulator_.port())));
    }
    return withPort;
}

template <class Condition> bool SessionRun::waitUntil(Condition done) {
    QEventLoop loop;
    const auto check = [&] {
        if (done()) {
            loop.quit();
        }
    };
    QObject::connect(&simulator_, &RouterSimulator::sessionClosed, &loop, check);
    QObject::connect(&host.link.socket(), &ClientSocket::disconnected, &loop, check);
    QObject::connect(&host.link.socket(), &ClientSocket::errorEvent, &loop, check);
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    if (!done()) {
        loop.exec();
    }
    return done();
}

void runScenario(const Scenario& scenario) {
    SessionRun run(scenario);
    QVERIFY(run.start());
    for (const Step& step : scenario.steps) {
        QVERIFY2(run.perform(step), "the session did not end");
        if (step.pendingConnectAfter) {
            QCOMPARE(run.host.link.console().session().pendingConnect, *step.pendingConnectAfter);
        }
    }
    // Entry by entry, so that a difference shows where it is.
    QCOMPARE(run.transcript().split('\n'), scenario.transcript.split('\n'));
    QCOMPARE(run.host.display, run.expected(scenario.display));
}

} // namespace kolvane::testing
