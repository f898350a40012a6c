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

int PeerResetProbe::tcpState() const {
    tcp_info info{};
    socklen_t infoSize = sizeof info;
    if (fd_ < 0 || ::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &infoSize) != 0) {
        return -1;
    }
    return info.tcpi_state;
}

bool PeerResetProbe::connectionOver() const {
    const int state = tcpState();
    return state == TCP_CLOSE || state == TCP_CLOSE_WAIT;
}

bool PeerResetProbe::peerReset() const {
    // The peer's FIN leaves the socket waiting for our own close.
    if (tcpState() != TCP_CLOSE) {
        return false;
    }
    // A reset that answers data we sent after the peer had already closed
    // leaves EPIPE pending: the peer closed in order, we were late. A reset
    // out of the blue left ECONNRESET, or nothing once Qt's read took it.
    int pending = 0;
    socklen_t pendingSize = sizeof pending;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &pending, &pendingSize);
    return pending != EPIPE;
}
