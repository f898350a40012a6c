#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kolvane {

// What one kolvanectl invocation asks for.
struct CtlRequest {
    enum class Command { List, Connect, Disconnect, StorePasswords, ForgetPasswords, Schedule };
    Command command = Command::List;
    // A pp number or a provider's name, for connect and disconnect.
    QString provider;
    QString address = QStringLiteral("192.168.0.1");
    bool json = false;
    bool changeDefaultRoute = false;
    bool autoDisconnectOff = false;
    bool verbose = false;
    // The administrator password is the user password: asked for once.
    bool sameAsUser = false;
    std::optional<QString> passwordFile;
    // The whole run's, the keyring's wait and every session included.
    static constexpr int kDefaultTimeLimitSeconds = 60;
    int timeLimitSeconds = kDefaultTimeLimitSeconds;
    bool timeLimitGiven = false;
    // kolvanectl schedule: what it does (connect, disconnect, list or
    // remove), for connect and disconnect at what time of day, for remove
    // which of them (connect, disconnect or all).
    QString scheduleAction;
    int atHour = 0;
    int atMinute = 0;
    QString scheduleRemoves;
    // When a run tells the desktop how it ended.
    enum class Notify { Never, Failure, Always };
    Notify notify = Notify::Never;
};

// Reads the arguments (the program's name first). --help and --version are
// answered here and end the process; bad usage throws CtlFailure. Needs a
// QCoreApplication for the program's name and version.
CtlRequest readCommandLine(const QStringList& arguments);

} // namespace kolvane
