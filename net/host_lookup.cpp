#include "host_lookup.h"

#include <QMetaObject>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <netdb.h>
#include <string>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kolvane {

namespace {

struct Resolved {
    AddressList addresses;
    // getaddrinfo's status, and errno when that is EAI_SYSTEM.
    int status = 0;
    int systemError = 0;
};

// A look-up for a TCP connection to the port.
Resolved resolve(NameResolver resolver, const char* host, quint16 port, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    const std::string service = std::to_string(port);
    addrinfo* found = nullptr;
    Resolved resolved;
    resolved.status = resolver(host, service.c_str(), &hints, &found);
    if (resolved.status == EAI_BADFLAGS && (flags & AI_ADDRCONFIG) != 0) {
        // Some systems know no AI_ADDRCONFIG; ask without it.
        hints.ai_flags &= ~AI_ADDRCONFIG;
        resolved.status = resolver(host, service.c_str(), &hints, &found);
    }
    if (resolved.status != 0) {
        resolved.systemError = resolved.status == EAI_SYSTEM ? errno : 0;
        return resolved;
    }
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        SocketAddress address;
        if (each->ai_addrlen <= sizeof address.storage) {
            std::memcpy(&address.storage, each->ai_addr, each->ai_addrlen);
            address.length = each->ai_addrlen;
            resolved.addresses.push_back(address);
        }
    }
    ::freeaddrinfo(found);
    return resolved;
}

} // namespace

std::optional<AddressList> numericAddresses(const QString& host, quint16 port) {
    Resolved resolved = resolve(&::getaddrinfo, host.toLatin1().constData(), port, AI_NUMERICHOST);
    if (resolved.addresses.empty()) {
        return std::nullopt;
    }
    return std::move(resolved.addresses);
}

// What the look-up thread and the HostLookup share. The thread writes the
// addresses, then sets done, then wakes the eventfd; done orders the two
// threads' views of the addresses.
struct HostLookup::Shared {
    explicit Shared(int descriptor) : wakeUp(descriptor) {}
    ~Shared() { ::close(wakeUp); }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    const int wakeUp;
    std::atomic<bool> done{false};
    Resolved result;

    void finish(Resolved found) {
        result = std::move(found);
        done.store(true, std::memory_order_release);
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeUp, &one, sizeof one);
    }
};

HostLookup::HostLookup(const QString& host, quint16 port, NameResolver resolver, QObject* parent)
    : QObject(parent) {
    const int wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp < 0) {
        failToStart(errno);
        return;
    }
    shared_ = std::make_shared<Shared>(wakeUp);
    notifier_ = std::make_unique<QSocketNotifier>(wakeUp, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, &HostLookup::onWoken);
    // The name as the name service knows it: an international name in its
    // ASCII form, as QHostInfo asks for it. None for a name that has none.
    const QByteArray name = QUrl::toAce(host, QUrl::IgnoreIDNWhitelist);
    if (name.isEmpty()) {
        shared_->finish({.addresses = {}, .status = EAI_NONAME});
        return;
    }
    try {
        std::thread([shared = shared_, name = name.toStdString(), port, resolver] {
            shared->finish(resolve(resolver, name.c_str(), port, AI_ADDRCONFIG));
        }).detach();
    } catch (const std::system_error& e) {
        failToStart(e.code().value());
    }
}

void HostLookup::failToStart(int error) {
    notifier_.reset();
    shared_.reset();
    startError_ = error;
    QMetaObject::invokeMethod(this, &HostLookup::finished, Qt::QueuedConnection);
}

HostLookup::~HostLookup() = default;

const AddressList& HostLookup::addresses() const {
    static const AddressList none;
    return shared_ != nullptr ? shared_->result.addresses : none;
}

QString HostLookup::failure() const {
    if (startError_ != 0) {
        return qt_error_string(startError_);
    }
    const Resolved& result = shared_->result;
    if (result.status == EAI_SYSTEM) {
        return qt_error_string(result.systemError);
    }
    if (result.status != 0) {
        return QString::fromLocal8Bit(::gai_strerror(result.status));
    }
    // Found, but no address the kernel's form can hold.
    return result.addresses.empty() ? QString::fromLocal8Bit(::gai_strerror(EAI_NONAME))
                                    : QString();
}

void HostLookup::onWoken() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t taken = ::read(shared_->wakeUp, &count, sizeof count);
    if (!shared_->done.load(std::memory_order_acquire)) {
        return;
    }
    notifier_->setEnabled(false);
    emit finished();
}

} // namespace kolvane
