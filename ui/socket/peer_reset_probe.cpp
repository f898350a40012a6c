#include "peer_reset_probe.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

PeerResetProbe::~PeerResetProbe() {
    release();
}

void PeerResetProbe::watch(qintptr descriptor) {
    release();
    fd_ = ::fcntl(static_cast<int>(descriptor), F_DUPFD_CLOEXEC, 0);
}

void PeerResetProbe::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool PeerResetProbe::peerReset() const {
    if (fd_ < 0) {
        return false;
    }
    tcp_info info{};
    socklen_t infoSize = sizeof info;
    if (::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &infoSize) != 0) {
        return false;
    }
    // The peer's FIN leaves the socket waiting for our own close.
    if (info.tcpi_state != TCP_CLOSE) {
        return false;
    }
    // A reset that answers data we sent after the peer had already closed
    // leaves EPIPE pending: the peer closed in order, we were late. A reset
    // out of the blue left ECONNRESET, which Qt's read has already taken.
    int pending = 0;
    socklen_t pendingSize = sizeof pending;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &pending, &pendingSize);
    return pending != EPIPE;
}
