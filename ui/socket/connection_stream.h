#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QSocketNotifier>

#include <memory>

// An established TCP connection run on its own descriptor, once QTcpSocket
// has made it. Each readable notice is one read() into a bounded buffer, and
// sends go straight to the kernel. Over QTcpSocket each read also cost an
// ioctl, each send switched a write notifier on and off, and a reset looked
// like an orderly close.
//
// Signals come from the event loop, never from within a call to this object.
class ConnectionStream : public QObject {
    Q_OBJECT

public:
    // Takes over the descriptor, which must be non-blocking; at most
    // bufferSize received bytes are held.
    ConnectionStream(int descriptor, qint64 bufferSize, QObject* parent = nullptr);
    ~ConnectionStream() override;

    qint64 bytesAvailable() const { return in_.size() - inPos_; }
    qint64 read(char* buffer, qint64 max);
    // Bytes received before the hand-over, read before any others.
    void preload(QByteArrayView bytes) { in_.append(bytes); }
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
    void bytesArrived();
    // The peer's orderly close, after every byte it sent has arrived.
    void peerClosed();
    // The connection broke: the system's error number.
    void broken(int error);

private:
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
    bool reading_ = true;
    QSocketNotifier readNotifier_;
    // Made only when the kernel once cannot take a send at once.
    std::unique_ptr<QSocketNotifier> writeNotifier_;
};
