#include "client_socket.h"

#include "connection_stream.h"
#include "host_lookup.h"
#include "socket_error.h"

#include <QTimerEvent>

#include <cerrno>
#include <utility>

namespace kolvane {

namespace {

// An address the router never answers is given up after this long. The
// user need not wait for it: a press with a corrected address, or Escape,
// ends the attempt at once.
constexpr int kConnectTimeoutMs = 30000;

// A read handler that took nothing is asked again after this pause: soon
// enough for one that was not ready, without keeping the loop busy.
constexpr int kReadRetryMs = 10;

// A failed attempt in short, familiar words.
QString attemptFailure(int error) {
    switch (error) {
    case ECONNREFUSED:
        return ClientSocket::tr("Connection refused");
    case ETIMEDOUT:
        return ClientSocket::tr("Connection timed out");
    case ENETUNREACH:
        return ClientSocket::tr("Network unreachable");
    case EHOSTUNREACH:
        return ClientSocket::tr("Host unreachable");
    case EACCES:
    case EPERM:
        return ClientSocket::tr("Permission denied");
    default:
        return qt_error_string(error);
    }
}

} // namespace

ClientSocket::ClientSocket(QObject* parent) : QObject(parent) {}

ClientSocket::~ClientSocket() {
    dropSocket();
}

void ClientSocket::setAddress(const QString& address) {
    if (inUseElsewhere(address)) {
        throw SocketError(
            tr("Cannot change the address while the socket is active (in use: %1, new: %2)")
                .arg(address_, address));
    }
    if (!isActive()) {
        address_ = address;
    }
}

bool ClientSocket::inUseElsewhere(const QString& address) const {
    return isActive() && address.compare(address_, Qt::CaseInsensitive) != 0;
}

void ClientSocket::activate() {
    if (phase_ == Phase::Established) {
        return;
    }
    if (address_.trimmed().isEmpty()) {
        throw SocketError(tr("Cannot connect: no address given"));
    }
    const auto endpoint = SocketEndpoint::parse(address_);
    if (!endpoint) {
        throw SocketError(tr("Cannot connect: \"%1\" is not a valid address").arg(address_));
    }
    // A new attempt replaces one under way; the old one must stay silent.
    dropSocket();
    startAttempt(*endpoint);
}

void ClientSocket::deactivate() {
    if (phase_ == Phase::Established) {
        endConnection();
    } else {
        dropSocket();
    }
}

void ClientSocket::close() {
    deactivate();
}

qint64 ClientSocket::receiveBuf(char* buffer, qint64 max) {
    if (phase_ != Phase::Established || max <= 0) {
        return 0;
    }
    const qint64 received = stream_->read(buffer, max);
    bytesTaken_ += received;
    return received;
}

qint64 ClientSocket::sendBuf(const char* data, qint64 size) {
    if (phase_ != Phase::Established || size <= 0) {
        return 0;
    }
    // Sent bytes may only wait in a buffer, so a send on a connection that
    // is already over would seem to succeed and the rest of a command
    // sequence would be taken as sent. Fail it as a failed write fails.
    if (connectionOver()) {
        failNow(tr("Send failed: %1")
                    .arg(stream_->peerReset() ? tr("Connection reset by peer")
                                              : tr("The remote host closed the connection")));
    }
    stream_->send(QByteArrayView(data, size));
    return size;
}

// The connection is still established for the session while the bytes
// received before its end are read, but nothing can go out any more.
bool ClientSocket::connectionOver() const {
    return peerEnd_.has_value() || stream_->kernelSaysOver();
}

void ClientSocket::startAttempt(const SocketEndpoint& endpoint) {
    endpoint_ = endpoint;
    phase_ = Phase::Connecting;
    if (auto numeric = numericAddresses(endpoint.host, endpoint.port)) {
        candidates_ = std::move(*numeric);
        connectToNext();
        return;
    }
    lookup_ = std::make_unique<HostLookup>(endpoint.host, endpoint.port, resolver_, this);
    QObject::connect(lookup_.get(), &HostLookup::finished, this, &ClientSocket::onLookedUp);
}

void ClientSocket::onLookedUp() {
    HostLookup* lookup = lookup_.release();
    // Qt is still inside the look-up's signal.
    lookup->deleteLater();
    candidates_ = lookup->addresses();
    if (candidates_.empty()) {
        failAttempt(lookup->failure());
    } else {
        connectToNext();
    }
}

// Each address in turn; the first to accept wins.
void ClientSocket::connectToNext() {
    stream_ = ConnectionStream::connectTo(candidates_[nextCandidate_++], kReadBufferSize, this);
    watchStream();
    connectTimer_.start(kConnectTimeoutMs, this);
}

void ClientSocket::watchStream() {
    QObject::connect(stream_, &ConnectionStream::connected, this, &ClientSocket::onStreamConnected);
    QObject::connect(stream_, &ConnectionStream::bytesArrived, this, &ClientSocket::onBytesArrived);
    QObject::connect(stream_, &ConnectionStream::peerClosed, this, &ClientSocket::onPeerClosed);
    QObject::connect(stream_, &ConnectionStream::broken, this, &ClientSocket::onBroken);
}

void ClientSocket::onStreamConnected() {
    connectTimer_.stop();
    phase_ = Phase::Established;
    emit connected();
    if (stream_ != nullptr && stream_->bytesAvailable() > 0) {
        scheduleReadEvent(0);
    }
}

void ClientSocket::timerEvent(QTimerEvent* event) {
    if (event->timerId() == connectTimer_.timerId()) {
        onBroken(ETIMEDOUT);
    } else if (event->timerId() == readEventTimer_.timerId()) {
        readEventTimer_.stop();
        deliverReadEvent();
    }
}

void ClientSocket::failAttempt(const QString& reason) {
    const QString report = reportFor(reason);
    // The attempt is over; the session sees an inactive socket.
    dropSocket();
    raiseErrorEvent(report);
}

void ClientSocket::onPeerClosed() {
    awaitPeerEnd(0);
}

void ClientSocket::onBroken(int error) {
    if (phase_ == Phase::Connecting && nextCandidate_ < candidates_.size()) {
        dropStream();
        connectToNext();
        return;
    }
    // The last address's failure stands for the attempt.
    if (phase_ == Phase::Connecting) {
        failAttempt(attemptFailure(error));
        return;
    }
    awaitPeerEnd(error);
}

// What arrived before the peer's close or reset is the session's all the
// same: the event waits until those bytes have been taken. The first news
// of the end stands.
void ClientSocket::awaitPeerEnd(int error) {
    if (peerEnd_) {
        return;
    }
    peerEnd_ = error;
    if (stream_->bytesAvailable() > 0) {
        scheduleReadEvent(0);
    } else {
        reportPeerEnd();
    }
}

void ClientSocket::reportPeerEnd() {
    const int error = *peerEnd_;
    if (error == 0) {
        endConnection();
        return;
    }
    raiseErrorEvent(
        reportFor(error == ECONNRESET ? tr("Connection reset by peer") : qt_error_string(error)));
}

// The read event for newly arrived bytes comes in the same pass through the
// event loop that brought them: one wake-up per read event. Bytes a read
// event leaves are announced from the loop.
void ClientSocket::onBytesArrived() {
    if (!readEventTimer_.isActive()) {
        deliverReadEvent();
    }
}

// From the event loop, after delayMs; stopped with the connection.
void ClientSocket::scheduleReadEvent(int delayMs) {
    if (!readEventTimer_.isActive()) {
        readEventTimer_.start(delayMs, this);
    }
}

// One read event per pass through the event loop, as the platform's socket
// messages would come: clicks and other sockets' events get their turn.
void ClientSocket::deliverReadEvent() {
    if (stream_->bytesAvailable() > 0) {
        const quint64 takenBefore = bytesTaken_;
        emit readyRead();
        // The handler may have closed the connection.
        if (phase_ != Phase::Established) {
            return;
        }
        // New bytes are announced once; the rest is ours to announce,
        // also to a handler that took nothing: a full buffer reads no more
        // from the kernel, so nothing else would come.
        if (stream_->bytesAvailable() > 0) {
            scheduleReadEvent(bytesTaken_ == takenBefore ? kReadRetryMs : 0);
            return;
        }
    }
    if (peerEnd_) {
        reportPeerEnd();
    }
}

void ClientSocket::endConnection() {
    // Inactive before the event: whatever its handler calls sees no
    // connection, so the event comes once and a new activation starts afresh.
    dropSocket();
    emit disconnected();
}

void ClientSocket::raiseErrorEvent(const QString& report) {
    emit errorEvent(report);
    // The broken connection ends here if the handler left it open.
    if (phase_ == Phase::Established) {
        endConnection();
    }
}

void ClientSocket::failNow(const QString& reason) {
    const QString report = reportFor(reason);
    raiseErrorEvent(report);
    throw SocketError(report, SocketError::Told::ByErrorEvent);
}

// Drops the attempt or the connection without an event. What was sent
// before still goes out; nothing more does.
void ClientSocket::dropSocket() {
    phase_ = Phase::Idle;
    connectTimer_.stop();
    readEventTimer_.stop();
    peerEnd_.reset();
    // An abandoned look-up's thread runs on, but wakes nothing of ours.
    lookup_.reset();
    candidates_.clear();
    nextCandidate_ = 0;
    dropStream();
}

void ClientSocket::dropStream() {
    if (ConnectionStream* stream = std::exchange(stream_, nullptr)) {
        stream->disconnect(this);
        stream->close();
        // A read handler of this connection may still be running.
        stream->deleteLater();
    }
}

QString ClientSocket::reportFor(const QString& reason) const {
    return QStringLiteral("%1 (%2)").arg(reason, endpoint_.describe());
}

} // namespace kolvane
