#include "connection_stream.h"

#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kolvane {

namespace {

bool retryLater(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

void setLowDelay(int descriptor) {
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

} // namespace

ConnectionStream::ConnectionStream(int descriptor, qint64 bufferSize, QObject* parent)
    : QObject(parent), fd_(descriptor), bufferSize_(bufferSize) {}

ConnectionStream* ConnectionStream::connectTo(const SocketAddress& address, qint64 bufferSize,
                                              QObject* parent) {
    const int descriptor =
        ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Taken before anything else can overwrite it, the allocation below too.
    const int socketError = descriptor < 0 ? errno : 0;
    auto* stream = new ConnectionStream(descriptor, bufferSize, parent);
    stream->connecting_ = true;
    if (descriptor < 0) {
        stream->failLater(socketError);
        return stream;
    }
    setLowDelay(descriptor);
    const bool started = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address.storage),
                                   address.length) == 0;
    const int connectError = started ? 0 : errno;
    if (started || connectError == EINPROGRESS) {
        // Done or not, the outcome is told from the event loop.
        stream->awaitWritable();
    } else {
        stream->failLater(connectError);
    }
    return stream;
}

void ConnectionStream::startReading() {
    reading_ = true;
    readNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, this,
                     &ConnectionStream::onReadable);
}

void ConnectionStream::finishConnecting() {
    int error = 0;
    socklen_t errorSize = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &errorSize);
    writeNotifier_->setEnabled(false);
    connecting_ = false;
    if (error != 0) {
        emit broken(error);
        return;
    }
    startReading();
    emit connected();
}

ConnectionStream::~ConnectionStream() {
    close();
}

qint64 ConnectionStream::read(char* buffer, qint64 max) {
    const qint64 taken = std::min(max, bytesAvailable());
    std::memcpy(buffer, in_.constData() + inPos_, static_cast<std::size_t>(taken));
    inPos_ += taken;
    if (inPos_ == in_.size()) {
        in_.resize(0);
        inPos_ = 0;
    }
    // Reading on only once half the buffer is free spares a read() and a
    // notifier switch per small take from a full buffer.
    if (reading_ && !readNotifier_->isEnabled() && bytesAvailable() <= bufferSize_ / 2) {
        readNotifier_->setEnabled(true);
    }
    return taken;
}

void ConnectionStream::send(QByteArrayView bytes) {
    if (closed_ || bytes.isEmpty()) {
        return;
    }
    if (out_.isEmpty()) {
        const ssize_t sent = ::send(fd_, bytes.data(), static_cast<std::size_t>(bytes.size()),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent == bytes.size()) {
            return;
        }
        const int error = errno;
        if (sent < 0 && !retryLater(error)) {
            failLater(error);
            return;
        }
        bytes = bytes.sliced(std::max<ssize_t>(sent, 0));
        awaitWritable();
    }
    out_.append(bytes);
}

void ConnectionStream::awaitWritable() {
    if (writeNotifier_ == nullptr) {
        writeNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
        QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, this,
                         &ConnectionStream::onWritable);
    } else {
        writeNotifier_->setEnabled(true);
    }
}

void ConnectionStream::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    if (!out_.isEmpty()) {
        ::send(fd_, out_.constData(), static_cast<std::size_t>(out_.size()),
               MSG_NOSIGNAL | MSG_DONTWAIT);
        out_.clear();
    }
    // Not deleted: a slot of theirs may be running.
    for (QSocketNotifier* notifier : {readNotifier_.get(), writeNotifier_.get()}) {
        if (notifier != nullptr) {
            notifier->setEnabled(false);
        }
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
    reading_ = false;
}

void ConnectionStream::onReadable() {
    if (inPos_ > 0) {
        in_.remove(0, inPos_);
        inPos_ = 0;
    }
    const qsizetype held = in_.size();
    const qsizetype space = bufferSize_ - held;
    if (space <= 0) {
        readNotifier_->setEnabled(false);
        return;
    }
    in_.resize(held + space);
    const ssize_t received = ::read(fd_, in_.data() + held, static_cast<std::size_t>(space));
    const int error = errno;
    in_.resize(held + std::max<ssize_t>(received, 0));
    if (received > 0) {
        if (in_.size() >= bufferSize_) {
            // TCP flow control holds the peer back until the buffer empties.
            readNotifier_->setEnabled(false);
        }
        emit bytesArrived();
    } else if (received == 0) {
        reading_ = false;
        readNotifier_->setEnabled(false);
        emit peerClosed();
    } else if (!retryLater(error)) {
        reading_ = false;
        readNotifier_->setEnabled(false);
        emit broken(error);
    }
}

void ConnectionStream::onWritable() {
    if (connecting_) {
        finishConnecting();
        return;
    }
    const ssize_t sent = ::send(fd_, out_.constData(), static_cast<std::size_t>(out_.size()),
                                MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
        const int error = errno;
        if (!retryLater(error)) {
            out_.clear();
            writeNotifier_->setEnabled(false);
            failLater(error);
        }
        return;
    }
    out_.remove(0, sent);
    if (out_.isEmpty()) {
        writeNotifier_->setEnabled(false);
    }
}

// A send the peer's orderly close refused changes nothing: the read side
// brings the close. Any other refusal breaks the connection, reported from
// the event loop so that no send call emits anything.
void ConnectionStream::failLater(int error) {
    if (error == EPIPE) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, error] {
            if (!closed_) {
                connecting_ = false;
                if (reading_) {
                    reading_ = false;
                    readNotifier_->setEnabled(false);
                }
                emit broken(error);
            }
        },
        Qt::QueuedConnection);
}

int ConnectionStream::tcpState() const {
    tcp_info info{};
    socklen_t infoSize = sizeof info;
    if (closed_ || ::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &infoSize) != 0) {
        return -1;
    }
    return info.tcpi_state;
}

bool ConnectionStream::kernelSaysOver() const {
    const int state = tcpState();
    return state == TCP_CLOSE || state == TCP_CLOSE_WAIT;
}

bool ConnectionStream::peerReset() const {
    // The peer's FIN leaves the socket waiting for our own close.
    if (tcpState() != TCP_CLOSE) {
        return false;
    }
    // A reset that answers data we sent after the peer had already closed
    // leaves EPIPE pending: the peer closed in order, we were late. A reset
    // out of the blue left ECONNRESET, or nothing once a read took it.
    int pending = 0;
    socklen_t pendingSize = sizeof pending;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &pending, &pendingSize);
    return pending != EPIPE;
}

} // namespace kolvane
