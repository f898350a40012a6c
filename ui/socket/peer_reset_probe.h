#pragma once

#include <QtGlobal>

// Tells a connection reset by the peer from the peer's orderly close, and
// whether the kernel already knows the connection is over before Qt does.
//
// On Linux, QTcpSocket reports both as RemoteHostClosedError: its read maps
// ECONNRESET to end of stream and closes its descriptor before anyone can
// look. The probe keeps a duplicate of the descriptor, so the kernel's
// socket outlives Qt's handle and can still be asked how it ended.
class PeerResetProbe {
public:
    PeerResetProbe() = default;
    ~PeerResetProbe();
    PeerResetProbe(const PeerResetProbe&) = delete;
    PeerResetProbe& operator=(const PeerResetProbe&) = delete;

    // Starts watching an established connection.
    void watch(qintptr descriptor);
    // Lets go of the connection. Until then the kernel keeps the socket open
    // even after Qt has closed its own descriptor, so every path that ends a
    // connection must call this.
    void release();
    // Asked once Qt has reported the remote side as closed.
    bool peerReset() const;
    // The peer has closed or reset the connection, or it timed out, whether
    // or not Qt has read that far: nothing sent now can reach the console.
    bool connectionOver() const;

private:
    // The kernel's TCP state of the connection; -1 when unknown.
    int tcpState() const;

    int fd_ = -1;
};
