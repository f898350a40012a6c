#pragma once

#include <QString>

#include <stdexcept>

namespace kolvane {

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
};

// Ends the run: the message goes to standard error, the code to the caller.
class CtlFailure : public std::runtime_error {
public:
    CtlFailure(ExitCode code, const QString& message)
        : std::runtime_error(message.toStdString()), code_(code) {}

    ExitCode code() const { return code_; }
    QString message() const { return QString::fromStdString(what()); }

private:
    ExitCode code_;
};

} // namespace kolvane
