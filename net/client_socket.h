#pragma once

#include "host_lookup.h"
#include "socket_endpoint.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace kolvane {

class ConnectionStream;

// The router console's client socket: a non-blocking TCP client that behaves
// as the session expects of its socket component, on QtCore and POSIX calls
// alone. The typed host is resolved with getaddrinfo (a host name on a thread
// of its own: HostLookup), then each of its addresses is tried in turn until
// one accepts; the connection runs on a descriptor of its own
// (ConnectionStream).
//
// - setAddress / activate refuse with SocketError (no error event) a changed
//   address while active and an empty or malformed address.
// - A connection is established later and announced by connected(); a
//   failed attempt is an error event, also one whose every address went
//   unanswered for 30 seconds. A failed look-up is reported in the
//   system's words ("Name or service not known").
// - Each read event lets the handler take up to kMaxRead bytes. Read events
//   keep coming while received bytes remain, one per pass through the event
//   loop; after one whose handler took nothing, the next comes a little
//   later. A handler may leave bytes for a later event; none are lost.
// - The peer's orderly close is the disconnect event, its reset (or any
//   other break seen by the loop) an error event; either comes only once
//   every byte received before it has been taken, so a handler that never
//   takes any never sees it. A refused connection, a failed host
//   look-up are error events too. Error events carry the layer's report.
// - deactivate / close on an established connection emit the disconnect
//   event within the call, exactly once, then drop the connection.
// - At most kReadBufferSize received bytes are held; while they wait, TCP
//   flow control holds the peer back.
// - Sends transmit only over an established connection. One on a
//   connection already closed or reset by the peer (seen by a read or only
//   by the kernel yet) emits the error event and then throws SocketError;
//   one the kernel refuses afterwards is an error event from the loop.
// - Sends leave at once. Nothing waits for Nagle's algorithm.
//
// Every signal may be handled by code that calls back into this object;
// each entry point checks afresh which connection, if any, it is working on.
class ClientSocket : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kMaxRead = 1023;
    // Received bytes held at most; the peer waits while it is full.
    static constexpr qint64 kReadBufferSize = 64 * 1024;

    explicit ClientSocket(QObject* parent = nullptr);
    // Drops any connection without emitting anything.
    ~ClientSocket() override;

    // Throws SocketError when the socket is active and the address differs
    // from the one in use, letter case ignored; the same address is no
    // change. The text is parsed only when the socket is activated.
    void setAddress(const QString& address);
    QString address() const { return address_; }
    // An attempt is under way or a connection is established, and not to
    // this address (letter case ignored): setAddress would refuse it.
    bool inUseElsewhere(const QString& address) const;
    // What looks host names up from now on; tests give a stand-in.
    void setNameResolver(NameResolver resolver) { resolver_ = resolver; }

    // Starts a connection attempt and returns at once. No effect while a
    // connection is established. While an attempt is under way it is
    // abandoned for a fresh one, whose events alone reach the handlers.
    // Throws SocketError for an empty or malformed address.
    void activate();
    // Both: on an established connection the disconnect event, then the
    // connection is dropped (what was sent before still goes out, nothing
    // more). An attempt under way is abandoned without any event. Otherwise
    // no effect.
    void deactivate();
    // deactivate under the name the session core's socket operations use.
    void close();

    // An attempt under way or a connection established.
    bool isActive() const { return phase_ != Phase::Idle; }
    bool isEstablished() const { return phase_ == Phase::Established; }

    // Takes up to max received bytes; 0 when there are none.
    qint64 receiveBuf(char* buffer, qint64 max);
    // Returns the number of bytes handed over for sending: all of them over
    // an established connection, otherwise 0.
    qint64 sendBuf(const char* data, qint64 size);
    qint64 sendText(QByteArrayView text) { return sendBuf(text.data(), text.size()); }

signals:
    // The connection is established.
    void connected();
    // Received bytes wait; emitted again while some remain.
    void readyRead();
    // The connection is over: closed by the peer, or by deactivate/close.
    void disconnected();
    // An attempt failed or an established connection broke. The report is
    // the layer's own words for it: the system's reason and the address,
    // e.g. "Connection refused (192.168.0.1:23)".
    void errorEvent(const QString& report);

private:
    enum class Phase { Idle, Connecting, Established };

    void startAttempt(const SocketEndpoint& endpoint);
    void onLookedUp();
    void connectToNext();
    void watchStream();
    void onStreamConnected();
    void failAttempt(const QString& reason);
    void onPeerClosed();
    void onBroken(int error);
    void awaitPeerEnd(int error);
    void reportPeerEnd();
    bool connectionOver() const;
    void onBytesArrived();
    void scheduleReadEvent(int delayMs);
    void deliverReadEvent();
    void endConnection();
    void raiseErrorEvent(const QString& report);
    [[noreturn]] void failNow(const QString& reason);
    void dropSocket();
    void dropStream();
    void timerEvent(QTimerEvent* event) override;
    QString reportFor(const QString& reason) const;

    QString address_;
    SocketEndpoint endpoint_;
    NameResolver resolver_ = &::getaddrinfo;
    // The look-up of a host name under way.
    std::unique_ptr<HostLookup> lookup_;
    // The host's addresses; the attempt tries them from nextCandidate_ on.
    std::vector<SocketAddress> candidates_;
    std::size_t nextCandidate_ = 0;
    // The attempt on one of the addresses, then the connection.
    ConnectionStream* stream_ = nullptr;
    QBasicTimer connectTimer_;
    // A read event for bytes a handler left; runs from the event loop.
    QBasicTimer readEventTimer_;
    Phase phase_ = Phase::Idle;
    // Bytes handed to read handlers, to tell whether a read event took any.
    quint64 bytesTaken_ = 0;
    // The peer has ended the connection: 0 for an orderly close, else the
    // error that broke it. Its event waits for the buffered bytes.
    std::optional<int> peerEnd_;
};

} // namespace kolvane
