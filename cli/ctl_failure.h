#pragma once

#include <QCoreApplication>
#include <QString>

#include <stdexcept>

namespace kolvane {

// Every text kolvanectl shows goes through CtlText::tr: one context in the
// translations, the desktop's language on the terminal.
struct CtlText {
    Q_DECLARE_TR_FUNCTIONS(kolvanectl)
};

// kolvanectl's exit codes; each outcome has its own, so that a script or a
// timer can tell them apart.
enum class ExitCode {
    Done = 0,
    BadUsage = 1,
    // Also a connection that ended before its work was done.
    CannotConnect = 2,
    PasswordRefused = 3,
    NoProviderList = 4,
    NoSuchProvider = 5,
    NoPasswords = 6,
    // The router has the provider switched off: its settings went out, but
    // no connect or disconnect command.
    ProviderSwitchedOff = 7,
    // schedule: no user manager, a unit that Kolvane did not write, or
    // systemctl failed.
    NotScheduled = 8,
};

// Ends the run: the message goes to standard error, the exit status to the
// caller.
class CtlFailure : public std::runtime_error {
public:
    CtlFailure(ExitCode code, const QString& message) : CtlFailure(int(code), message) {}

    // A run that SIGTERM, SIGINT or SIGHUP stopped exits as a shell reports a
    // process killed by the signal: 128 + its number.
    static CtlFailure stoppedBy(int signal, const QString& message) {
        return {128 + signal, message};
    }

    int status() const { return status_; }
    QString message() const { return QString::fromStdString(what()); }

private:
    CtlFailure(int status, const QString& message)
        : std::runtime_error(message.toStdString()), status_(status) {}

    int status_;
};

} // namespace kolvane
