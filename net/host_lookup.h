#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <netdb.h>
#include <optional>
#include <sys/socket.h>
#include <vector>

namespace kolvane {

// One address of a host in the kernel's form, port included.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

// A host's addresses, in the order they are to be tried.
using AddressList = std::vector<SocketAddress>;

// The address of a numeric host ("192.168.0.1", "::1", "fe80::1%eth0"),
// found at once; no value for a host name.
std::optional<AddressList> numericAddresses(const QString& host, quint16 port);

// What looks a host name up: getaddrinfo, or a test's stand-in for it.
using NameResolver = int (*)(const char* node, const char* service, const addrinfo* hints,
                             addrinfo** result);

// Looks a host name up with getaddrinfo on a thread of its own, so that a
// slow name server never holds up the window. The thread hands its result
// back through a QFuture; deleting this object abandons the look-up, and the
// thread, left to end on its own, holds up nothing at the program's exit.
class HostLookup : public QObject {
    Q_OBJECT

public:
    HostLookup(const QString& host, quint16 port, NameResolver resolver, QObject* parent);

    // Once finished(): the addresses found, none when the look-up failed.
    const AddressList& addresses() const { return result_.addresses; }
    // Once finished() with no addresses: why, in the system's words
    // ("Name or service not known", "Temporary failure in name resolution").
    QString failure() const;

    // What getaddrinfo gave, with the system's error where it has one.
    struct Result {
        AddressList addresses;
        int status = 0;
        int systemError = 0;
    };

signals:
    // From the event loop, never within a call to this object.
    void finished();

private:
    void onResolved();

    QFutureWatcher<Result> watcher_;
    Result result_;
};

} // namespace kolvane
