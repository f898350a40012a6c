#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>
#include <optional>
#include <sys/socket.h>
#include <vector>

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

// Looks a host name up with getaddrinfo on a thread of its own, so that a
// slow name server never holds up the window. The thread touches nothing of
// Qt: it leaves the addresses in a state it shares with this object and
// wakes the event loop through an eventfd that state owns. Deleting this
// object abandons the look-up; the thread ends on its own and the last of
// the two to let go of the state closes the eventfd.
class HostLookup : public QObject {
    Q_OBJECT

public:
    HostLookup(const QString& host, quint16 port, QObject* parent = nullptr);
    ~HostLookup() override;

    // Once finished(): the addresses found, none when the name is unknown or
    // the look-up failed. Otherwise the reason the look-up could not start.
    const AddressList& addresses() const;
    int startError() const { return startError_; }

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
