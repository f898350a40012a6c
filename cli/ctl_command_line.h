#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kolvane {

// What one kolvanectl invocation asks for.
struct CtlRequest {
    enum class Command { List, Connect, Disconnect, StorePasswords, ForgetPasswords };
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

    bool talksToRouter() const {
        return command == Command::List || command == Command::Connect ||
               command == Command::Disconnect;
    }
};

// Reads the arguments (the program's name first). --help and --version are
// answered here and end the process; bad usage throws CtlFailure. Needs a
// QCoreApplication for the program's name and version.
CtlRequest readCommandLine(const QStringList& arguments);

} // namespace kolvane
