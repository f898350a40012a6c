#include "anchor_client.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kolvane::bench {

namespace {

bool peerHasEnded(int fd) {
    tcp_info info{};
    socklen_t size = sizeof info;
    return ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
           info.tcpi_state == TCP_CLOSE || info.tcpi_state == TCP_CLOSE_WAIT;
}

} // namespace

bool AnchorClient::eventLoopSession(Request request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const sockaddr_in address = loopbackAddress(port_);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        ::close(fd);
        return false;
    }
    dialogue_.start(request);
    bool ok = true;
    QEventLoop loop;
    const auto finish = [&](bool success) {
        ok = success;
        loop.quit();
    };
    std::unique_ptr<QSocketNotifier> readable;
    char buffer[64 * 1024];
    const auto onReadable = [&] {
        const long received = ::read(fd, buffer, sizeof buffer);
        if (received <= 0) {
            readable->setEnabled(false);
            finish(received == 0);
            return;
        }
        // In pieces of the console's size, one read event each in Kolvane,
        // whose answers leave at the event's end.
        for (long at = 0; at < received; at += 1023) {
            const std::string answer =
                dialogue_.answerTo(buffer + at, std::min(1023L, received - at));
            if (!answer.empty() && (peerHasEnded(fd) || ::send(fd, answer.data(), answer.size(),
                                                               MSG_DONTWAIT | MSG_NOSIGNAL) < 0)) {
                readable->setEnabled(false);
                finish(false);
                return;
            }
        }
    };
    QSocketNotifier writable(fd, QSocketNotifier::Write);
    QObject::connect(&writable, &QSocketNotifier::activated, [&] {
        writable.setEnabled(false);
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) {
            finish(false);
            return;
        }
        readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(readable.get(), &QSocketNotifier::activated, onReadable);
    });
    loop.exec();
    readable.reset();
    ::close(fd);
    return ok;
}

} // namespace kolvane::bench
