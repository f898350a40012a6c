#include "router_run.h"

#include "ctl_failure.h"

#include <console_transcript.h>
#include <outcome_text.h>

#include <QEventLoop>
#include <QTimer>

namespace kolvane {

namespace {

ExitCode exitCodeFor(Ending ending) {
    switch (ending) {
    case Ending::UserPasswordRefused:
    case Ending::AdminPasswordRefused:
        return ExitCode::PasswordRefused;
    case Ending::NoProviderInListing:
        return ExitCode::NoProviderList;
    case Ending::ProviderSwitchedOff:
        return ExitCode::ProviderSwitchedOff;
    default:
        return ExitCode::CannotConnect;
    }
}

// The box's text, and the socket layer's report after it.
QString withReport(const QString& text, const QString& report) {
    //: A failure, then the system's words for it.
    return report.isEmpty() ? text : CtlText::tr("%1: %2").arg(text, report);
}

QString switchedOffMessage(const SessionOutcome& outcome, const QString& name, int pp) {
    if (outcome.request == Request::Disconnect) {
        return CtlText::tr("the router has %1 (pp %2) switched off: no disconnect command was sent")
            .arg(name)
            .arg(pp);
    }
    return outcome.settingsSent
               ? CtlText::tr("the router has %1 (pp %2) switched off: its settings were sent, "
                             "but no connect command")
                     .arg(name)
                     .arg(pp)
               : CtlText::tr("the router has %1 (pp %2) switched off: no connect command was sent")
                     .arg(name)
                     .arg(pp);
}

} // namespace

RouterRun::RouterRun(TerminalView& view, const RunClock& clock, const StopSignals& stops,
                     Record record)
    : view_(view), clock_(clock), stops_(stops),
      link_(view, [this](const QString& report) { refusals_.append(report); }) {
    if (record == Record::NotKept) {
        link_.console().setObserver(nullptr);
    }
}

RouterRun::Stop RouterRun::stop() const {
    return StopSignals::received() != 0 ? Stop::Signal : stop_;
}

QString RouterRun::consoleText() const {
    return consoleTranscript(link_.record());
}

RouterRun::Outcomes RouterRun::readProviderList() {
    return runSession(&SessionConsole::SpeedButton3Click);
}

RouterRun::Outcomes RouterRun::connectProvider(int row, bool changeDefaultRoute,
                                               bool autoDisconnectOff) {
    view_.selectProvider(row);
    link_.console().CheckBox2Click(changeDefaultRoute);
    link_.console().CheckBox3Click(autoDisconnectOff);
    return runSession(&SessionConsole::SpeedButton1Click);
}

RouterRun::Outcomes RouterRun::disconnectProvider(int row, bool autoDisconnectOff) {
    view_.selectProvider(row);
    link_.console().CheckBox3Click(autoDisconnectOff);
    return runSession(&SessionConsole::SpeedButton2Click);
}

RouterRun::Outcomes RouterRun::runSession(void (SessionConsole::*press)()) {
    view_.clearOutcomes();
    refusals_.clear();
    if (stop() == Stop::None && clock_.expired()) {
        stop_ = Stop::TimeLimit;
    }
    if (stop() != Stop::None) {
        return {};
    }
    link_.guarded([&] { (link_.console().*press)(); });
    waitForEnd();
    if (!refusals_.isEmpty()) {
        throw CtlFailure(ExitCode::CannotConnect,
                         withReport(faultText({.ending = Ending::SocketError}),
                                    refusals_.join(QStringLiteral("; "))));
    }
    return view_.outcomes();
}

void RouterRun::waitForEnd() {
    ClientSocket& socket = link_.socket();
    if (!socket.isActive()) {
        return;
    }
    QEventLoop loop;
    // Queued: the core finishes first.
    const auto endWhenIdle = [&] {
        if (!socket.isActive()) {
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
    };
    QObject::connect(&socket, &ClientSocket::disconnected, &loop, endWhenIdle);
    QObject::connect(&socket, &ClientSocket::errorEvent, &loop, endWhenIdle);
    // Nothing more is typed: the router is left as the commands so far left
    // it, and the run tells what they were.
    const auto stopSession = [&](Stop cause) {
        stop_ = cause;
        link_.guarded([&] { link_.console().stopSession(); });
        loop.quit();
    };
    // Precise: a coarse timer may fire early.
    QTimer::singleShot(clock_.left(), Qt::PreciseTimer, &loop,
                       [&] { stopSession(Stop::TimeLimit); });
    QObject::connect(&stops_, &StopSignals::arrived, &loop, [&] { stopSession(Stop::Signal); });
    loop.exec();
}

void throwIfFailed(const RouterRun::Outcomes& outcomes, const QString& providerName, int pp) {
    for (const SessionOutcome& outcome : outcomes) {
        if (outcome.isFault()) {
            throw CtlFailure(
                exitCodeFor(outcome.ending),
                withReport(faultText(outcome), QString::fromStdString(outcome.socketReport)));
        }
    }
    for (const SessionOutcome& outcome : outcomes) {
        if (outcome.ending == Ending::ProviderSwitchedOff) {
            throw CtlFailure(ExitCode::ProviderSwitchedOff,
                             switchedOffMessage(outcome, providerName, pp));
        }
    }
    // A session that says nothing of its press, or of something else than
    // was asked, did not do it.
    if (outcomes.empty() || outcomes.front().failed()) {
        throw CtlFailure(ExitCode::CannotConnect, faultText({.ending = Ending::SocketError}));
    }
}

} // namespace kolvane
