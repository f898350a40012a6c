#include "router_link.h"

#include <array>

namespace kolvane {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

RouterLink::RouterLink(ConsoleView& view, std::function<void(const QString&)> showRefusal)
    : showRefusal_(std::move(showRefusal)), console_(view, *this) {
    console_.setObserver(&record_);
    QObject::connect(&socket_, &ClientSocket::connected, &socket_,
                     [this] { guarded([this] { console_.connectionEstablished(); }); });
    QObject::connect(&socket_, &ClientSocket::readyRead, &socket_,
                     [this] { guarded([this] { onReadEvent(); }); });
    QObject::connect(&socket_, &ClientSocket::disconnected, &socket_,
                     [this] { guarded([this] { console_.ClientSocket1Disconnect(); }); });
    QObject::connect(&socket_, &ClientSocket::errorEvent, &socket_,
                     [this](const QString& report) {
                         guarded([&] { console_.ClientSocket1Error(report.toStdString()); });
                     });
}

bool RouterLink::socketInUseElsewhere(std::string_view address) const {
    return socket_.inUseElsewhere(fromUtf8(address));
}

void RouterLink::setSocketAddress(std::string_view address) {
    socket_.setAddress(fromUtf8(address));
}

void RouterLink::activateSocket() {
    socket_.activate();
}

void RouterLink::deactivateSocket() {
    socket_.deactivate();
}

void RouterLink::closeSocket() {
    socket_.close();
}

void RouterLink::sendText(std::string_view text) {
    socket_.sendText(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

void RouterLink::sendBuf(std::span<const std::uint8_t> bytes) {
    socket_.sendBuf(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// One read event: at most one chunk of the console's size, decoded and
// answered with one dialogue step.
void RouterLink::onReadEvent() {
    std::array<std::uint8_t, ClientSocket::kMaxRead> chunk{};
    const qint64 received =
        socket_.receiveBuf(reinterpret_cast<char*>(chunk.data()), ClientSocket::kMaxRead);
    console_.ClientSocket1Read(std::span(chunk).first(static_cast<std::size_t>(received)));
}

} // namespace kolvane
