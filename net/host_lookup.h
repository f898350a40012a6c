#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>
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
// slow name server never holds up the window. The thread touches nothing of
// Qt: it leaves the addresses in a state it shares with this object and
// wakes the event loop through an eventfd that state owns. Deleting this
// object abandons the look-up; the thread ends on its own and the last of
// the two to let go of the state closes the eventfd.
class HostLookup : public QObject {
    Q_OBJECT

public:
    HostLookup(const QString& host, quint16 port, NameResolver resolver, QObject* parent);
    ~HostLookup() override;

    // Once finished(): the addresses found, none when the look-up failed.
    const AddressList& addresses() const;
    // Once finished() with no addresses: why, in the system's words
    // ("Name or service not known", "Temporary failure in name resolution").
    QString failure() const;

signals:
    // From the event loop, never within a call to this object.
    void finished();

private:
    struct Shared;

    void failToStart(int error);
    void onWoken();

    // Released before shared_: the notifier must not outlive the eventfd.
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int startError_ = 0;
};

} // namespace kolvane
