#include "router_run.h"

#include "ctl_failure.h"

#include <console_transcript.h>
#include <shift_jis.h>

#include <QEventLoop>
#include <QTimer>

namespace kolvane {

namespace {

// The window's boxes, each with the exit code it stands for; any other box
// tells of a connection that ended before its work was done.
ExitCode exitCodeFor(const std::string& message) {
    if (message == "RTA50i refused the user password" ||
        message == "RTA50i refused the administrator password") {
        return ExitCode::PasswordRefused;
    }
    if (message == "Cannot get Provider List") {
        return ExitCode::NoProviderList;
    }
    return ExitCode::CannotConnect;
}

} // namespace

RouterRun::RouterRun(TerminalView& view)
    : view_(view), link_(view, [this](const QString& report) { errorReports_.append(report); }) {}

QString RouterRun::consoleText() const {
    return consoleTranscript(link_.record());
}

void RouterRun::readProviderList() {
    runSession(&SessionConsole::SpeedButton3Click);
}

void RouterRun::connectProvider(int row, bool changeDefaultRoute, bool autoDisconnectOff) {
    view_.selectProvider(row);
    link_.console().CheckBox2Click(changeDefaultRoute);
    link_.console().CheckBox3Click(autoDisconnectOff);
    runSession(&SessionConsole::SpeedButton1Click);
}

void RouterRun::disconnectProvider(int row, bool autoDisconnectOff) {
    view_.selectProvider(row);
    link_.console().CheckBox3Click(autoDisconnectOff);
    runSession(&SessionConsole::SpeedButton2Click);
}

void RouterRun::runSession(void (SessionConsole::*press)()) {
    view_.clearMessages();
    errorReports_.clear();
    link_.guarded([&] { (link_.console().*press)(); });
    if (!waitForEnd()) {
        throw CtlFailure(ExitCode::CannotConnect,
                         QStringLiteral("RTA50i did not finish the session within %1 seconds")
                             .arg(kSessionLimitMs / 1000));
    }
    reportUnfinished();
}

// Whether the session ended by itself; one that goes on too long is stopped.
bool RouterRun::waitForEnd() {
    ClientSocket& socket = link_.socket();
    if (!socket.isActive()) {
        return true;
    }
    QEventLoop loop;
    // Queued: the core and the socket layer's report finish first.
    const auto endWhenIdle = [&] {
        if (!socket.isActive()) {
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
    };
    QObject::connect(&socket, &ClientSocket::disconnected, &loop, endWhenIdle);
    QObject::connect(&socket, &ClientSocket::errorEvent, &loop, endWhenIdle);
    bool limitReached = false;
    QTimer::singleShot(kSessionLimitMs, &loop, [&] {
        limitReached = true;
        link_.guarded([&] { link_.console().stopSession(); });
        loop.quit();
    });
    loop.exec();
    return !limitReached;
}

void RouterRun::reportUnfinished() const {
    if (view_.messages().empty() && errorReports_.isEmpty()) {
        return;
    }
    // An address the socket layer refuses ends the press with its report alone.
    const std::string first =
        view_.messages().empty() ? std::string("Cannot connect RTA50i") : view_.messages().front();
    QString message = shift_jis::decode(first);
    if (!errorReports_.isEmpty()) {
        message += QStringLiteral(": ") + errorReports_.join(QStringLiteral("; "));
    }
    throw CtlFailure(exitCodeFor(first), message);
}

} // namespace kolvane
