#include "host_lookup.h"

#include <QPromise>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <string>
#include <system_error>
#include <thread>

namespace kolvane {

namespace {

using Resolved = HostLookup::Result;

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

HostLookup::HostLookup(const QString& host, quint16 port, NameResolver resolver, QObject* parent)
    : QObject(parent) {
    QObject::connect(&watcher_, &QFutureWatcherBase::finished, this, &HostLookup::onResolved);
    QPromise<Resolved> promise;
    watcher_.setFuture(promise.future());
    promise.start();
    // The name as the name service knows it: an international name in its
    // ASCII form, as QHostInfo asks for it. None for a name that has none.
    const QByteArray name = QUrl::toAce(host, QUrl::IgnoreIDNWhitelist);
    if (name.isEmpty()) {
        promise.addResult(Resolved{.addresses = {}, .status = EAI_NONAME});
        promise.finish();
        return;
    }
    try {
        std::thread([promise = std::move(promise), name = name.toStdString(), port,
                     resolver]() mutable {
            promise.addResult(resolve(resolver, name.c_str(), port, AI_ADDRCONFIG));
            promise.finish();
        }).detach();
    } catch (const std::system_error& e) {
        // The promise went with the thread that could not start, and its
        // end, with no result, still comes: this says why.
        result_ = Resolved{.addresses = {}, .status = EAI_SYSTEM, .systemError = e.code().value()};
    }
}

QString HostLookup::failure() const {
    if (result_.status == EAI_SYSTEM) {
        return qt_error_string(result_.systemError);
    }
    if (result_.status != 0) {
        return QString::fromLocal8Bit(::gai_strerror(result_.status));
    }
    // Found, but no address the kernel's form can hold.
    return result_.addresses.empty() ? QString::fromLocal8Bit(::gai_strerror(EAI_NONAME))
                                     : QString();
}

void HostLookup::onResolved() {
    if (watcher_.future().resultCount() > 0) {
        result_ = watcher_.result();
    }
    emit finished();
}

} // namespace kolvane
