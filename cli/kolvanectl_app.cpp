#include "kolvanectl_app.h"

#include "ctl_command_line.h"
#include "ctl_failure.h"
#include "ctl_passwords.h"
#include "ctl_schedule.h"
#include "desktop_notice.h"
#include "password_input.h"
#include "provider_table.h"
#include "router_run.h"
#include "run_clock.h"
#include "stop_signals.h"
#include "terminal_view.h"

#include <shift_jis.h>

#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

namespace kolvane {

namespace {

using Command = CtlRequest::Command;

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

std::string forRouter(const QString& password) {
    return shift_jis::encode(password);
}

qsizetype chosenRow(const QList<ProviderRow>& rows, const QString& wanted) {
    const QList<qsizetype> found = matchingRows(rows, wanted);
    if (found.size() == 1) {
        return found.first();
    }
    if (found.isEmpty()) {
        throw CtlFailure(
            ExitCode::NoSuchProvider,
            CtlText::tr("no provider '%1'; the router has: %2").arg(wanted, knownProviders(rows)));
    }
    // Guessing would connect a line the user did not mean.
    QStringList sharing;
    for (const qsizetype row : found) {
        sharing.append(QStringLiteral("pp %1 %2").arg(rows[row].pp).arg(rows[row].name));
    }
    throw CtlFailure(ExitCode::NoSuchProvider,
                     CtlText::tr("more than one provider is named '%1': %2; give its pp number")
                         .arg(wanted, sharing.join(QStringLiteral(", "))));
}

// What Kolvane knows once the commands went out: it typed them, and does
// not read the router's answers.
QString commandsSentLine(bool connecting, const ProviderRow& provider) {
    return (connecting ? CtlText::tr("connect command sent for %1 (pp %2)")
                       : CtlText::tr("disconnect command sent for %1 (pp %2)"))
        .arg(provider.name)
        .arg(provider.pp);
}

// What the router had been sent for the request when the run stopped: the
// provider is known once the list was read, and sent tells whether its
// connect or disconnect command had gone out. Nothing for any other
// command (a list, schedule's look at the list): it sends no such command.
QString sentBeforeStop(Command command, const ProviderRow* provider, bool sent) {
    if (command != Command::Connect && command != Command::Disconnect) {
        return {};
    }
    const bool connecting = command == Command::Connect;
    if (!sent || provider == nullptr) {
        return connecting ? CtlText::tr("No connect command had been sent.")
                          : CtlText::tr("No disconnect command had been sent.");
    }
    return (connecting ? CtlText::tr("The connect command for %1 (pp %2) had been sent.")
                       : CtlText::tr("The disconnect command for %1 (pp %2) had been sent."))
        .arg(provider->name)
        .arg(provider->pp);
}

void throwIfStopped(const CtlRequest& request, const RouterRun& run,
                    const ProviderRow* provider = nullptr, bool sent = false) {
    const RouterRun::Stop stop = run.stop();
    if (stop == RouterRun::Stop::None) {
        return;
    }
    const int signal = StopSignals::received();
    const QString why =
        stop == RouterRun::Stop::Signal
            ? CtlText::tr("stopped by %1; the connection was closed.")
                  .arg(QStringLiteral("SIG") + QString::fromLatin1(sigabbrev_np(signal)))
            : CtlText::tr("the run did not end within %1 seconds; the connection was closed.")
                  .arg(request.timeLimitSeconds);
    const QString sentText = sentBeforeStop(request.command, provider, sent);
    //: Two sentences of a message, one after the other.
    const QString message = sentText.isEmpty() ? why : CtlText::tr("%1 %2").arg(why, sentText);
    if (stop == RouterRun::Stop::Signal) {
        throw CtlFailure::stoppedBy(signal, message);
    }
    throw CtlFailure(ExitCode::CannotConnect, message);
}

// The listing session every run starts with, and the providers it found.
QList<ProviderRow> listedProviders(const CtlRequest& request, RouterRun& run,
                                   const TerminalView& view) {
    const RouterRun::Outcomes listing = run.readProviderList();
    throwIfStopped(request, run);
    throwIfFailed(listing, {}, 0);
    return providerRows(run.session(), view.providers());
}

// Returns what a notification says of a run that succeeded.
QString carryOut(const CtlRequest& request, RouterRun& run, const TerminalView& view) {
    const QList<ProviderRow> rows = listedProviders(request, run, view);
    if (request.command == Command::List) {
        if (request.json) {
            out() << providerJson(rows);
        } else {
            out() << providerTable(rows);
        }
        return CtlText::tr("the provider list was read");
    }
    const qsizetype row = chosenRow(rows, request.provider);
    const ProviderRow& provider = rows[row];
    const bool connecting = request.command == Command::Connect;
    const RouterRun::Outcomes outcomes =
        connecting
            ? run.connectProvider(int(row), request.changeDefaultRoute, request.autoDisconnectOff)
            : run.disconnectProvider(int(row), request.autoDisconnectOff);
    // Said even when the connection failed afterwards: the commands did go out.
    const bool sent = !outcomes.empty() && outcomes.front().ending == Ending::CommandsSent;
    if (sent) {
        out() << commandsSentLine(connecting, provider) << "\n";
    }
    throwIfStopped(request, run, &provider, sent);
    throwIfFailed(outcomes, provider.name, provider.pp);
    return commandsSentLine(connecting, provider);
}

// The view of a run, holding the passwords it will type.
TerminalView terminalView(const CtlRequest& request, const RouterPasswords& passwords) {
    password_input::checkSendable(passwords);
    return TerminalView(request.address.toStdString(), forRouter(passwords.user),
                        forRouter(request.sameAsUser ? passwords.user : passwords.administrator));
}

QString talkToRouter(const CtlRequest& request, RunClock& clock) {
    TerminalView view = terminalView(request, ctl_passwords::forRouter(request, clock));
    // Only around the sessions: before them nothing has been sent, and the
    // prompt on the terminal puts back its own settings.
    const StopSignals stops;
    RouterRun run(view, clock, stops,
                  request.verbose ? RouterRun::Record::Kept : RouterRun::Record::NotKept);
    const auto showRecord = [&] {
        if (request.verbose) {
            out().flush();
            err() << run.consoleText() << "\n";
            err().flush();
        }
    };
    QString done;
    try {
        done = carryOut(request, run, view);
    } catch (const CtlFailure&) {
        showRecord();
        throw;
    }
    showRecord();
    return done;
}

// For schedule: the provider is one of the router's, found as a run would
// find it, with the passwords the timer's run will use.
void checkProviderForTimer(const CtlRequest& request, const RouterPasswords& passwords,
                           const RunClock& clock) {
    TerminalView view = terminalView(request, passwords);
    const StopSignals stops;
    RouterRun run(view, clock, stops, RouterRun::Record::NotKept);
    chosenRow(listedProviders(request, run, view), request.provider);
}

// What was asked, as a notification's title.
QString askedFor(const CtlRequest& request) {
    switch (request.command) {
    case Command::Connect:
        return CtlText::tr("connect %1").arg(request.provider);
    case Command::Disconnect:
        return CtlText::tr("disconnect %1").arg(request.provider);
    default:
        return CtlText::tr("get the provider list");
    }
}

// A run that failed tells the desktop, with standard error's message; the
// messages name no password.
void talkToRouterAndTell(const CtlRequest& request, RunClock& clock) {
    using Notify = CtlRequest::Notify;
    QString done;
    try {
        done = talkToRouter(request, clock);
    } catch (const CtlFailure& failure) {
        if (request.notify != Notify::Never) {
            out().flush();
            desktop_notice::show(askedFor(request), failure.message(), true);
        }
        throw;
    }
    if (request.notify == Notify::Always) {
        out().flush();
        desktop_notice::show(askedFor(request), done, false);
    }
}

} // namespace

int runKolvanectl(const QStringList& arguments) {
    try {
        const CtlRequest request = readCommandLine(arguments);
        RunClock clock(request.timeLimitSeconds);
        switch (request.command) {
        case Command::StorePasswords:
            out() << ctl_passwords::store(request, clock) << "\n";
            break;
        case Command::ForgetPasswords:
            out() << ctl_passwords::forget(request, clock) << "\n";
            break;
        case Command::Schedule:
            out() << ctl_schedule::run(request, clock, [&](const RouterPasswords& passwords) {
                checkProviderForTimer(request, passwords, clock);
            }) << "\n";
            break;
        case Command::List:
        case Command::Connect:
        case Command::Disconnect:
            talkToRouterAndTell(request, clock);
            break;
        }
        out().flush();
        return int(ExitCode::Done);
    } catch (const CtlFailure& failure) {
        out().flush();
        err() << "kolvanectl: " << failure.message() << "\n";
        err().flush();
        return failure.status();
    }
}

} // namespace kolvane
