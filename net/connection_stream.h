#pragma once

#include "host_lookup.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace kolvane {

// A TCP connection to one address, run on its own descriptor with POSIX
// calls: one non-blocking connect(), then one read() into a bounded buffer
// per readable notice, and sends straight to the kernel.
//
// Why not QTcpSocket: it reports the peer's reset as an orderly close (both
// are RemoteHostClosedError), where the session must tell its error event
// from its disconnect; and its write() buffers past the peer's close, so a
// command sequence typed after the router has gone would seem to leave, where
// the session must stop at the first send that cannot arrive. Here a reset
// stays an error, and a send on a connection the kernel knows to be over
// fails at once.
//
// Answers are short and each waits for the peer's reply: nothing waits for
// Nagle's algorithm. Signals come from the event loop, never from within a
// call to this object.
class ConnectionStream : public QObject {
    Q_OBJECT

public:
    // Starts a connection to the address; connected() or broken() follows.
    // At most bufferSize received bytes are held.
    static ConnectionStream* connectTo(const SocketAddress& address, qint64 bufferSize,
                                       QObject* parent);
    ~ConnectionStream() override;

    qint64 bytesAvailable() const { return in_.size() - inPos_; }
    qint64 read(char* buffer, qint64 max);
    // Hands the bytes to the kernel; what it cannot take yet follows as soon
    // as it can. A refusal comes later as broken().
    void send(QByteArrayView bytes);
    // Sends what the kernel takes now of what waits, and closes. No signal
    // comes afterwards.
    void close();

    // The kernel knows the peer has closed or reset the connection, or it
    // timed out, whether or not a read has seen that yet.
    bool kernelSaysOver() const;
    // The connection the kernel knows is over was reset by the peer, not
    // closed in order.
    bool peerReset() const;

signals:
    void connected();
    void bytesArrived();
    // The peer's orderly close, after every byte it sent has arrived.
    void peerClosed();
    // The attempt failed or the connection broke: the system's error number.
    // The bytes received before it can still be read; nothing more comes.
    void broken(int error);

private:
    ConnectionStream(int descriptor, qint64 bufferSize, QObject* parent);
    void startReading();
    void finishConnecting();
    void onReadable();
    void onWritable();
    void awaitWritable();
    void failLater(int error);
    int tcpState() const;

    int fd_;
    qint64 bufferSize_;
    // Received bytes from inPos_ on are unread.
    QByteArray in_;
    qsizetype inPos_ = 0;
    // Bytes the kernel has not taken yet.
    QByteArray out_;
    bool closed_ = false;
    bool connecting_ = false;
    bool reading_ = false;
    std::unique_ptr<QSocketNotifier> readNotifier_;
    // Made for the outcome of connect(), or once the kernel cannot take a
    // send at once.
    std::unique_ptr<QSocketNotifier> writeNotifier_;
};

} // namespace kolvane
