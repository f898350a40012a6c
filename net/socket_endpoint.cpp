#include "socket_endpoint.h"

#include <QCoreApplication>

namespace kolvane {

namespace {

std::optional<quint16> parsePort(QStringView digits) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const uint port = digits.toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        return std::nullopt;
    }
    return static_cast<quint16>(port);
}

std::optional<SocketEndpoint> parseBracketed(QStringView text) {
    const qsizetype close = text.indexOf(u']');
    if (close < 2) {
        return std::nullopt;
    }
    SocketEndpoint endpoint{text.sliced(1, close - 1).toString()};
    const QStringView rest = text.sliced(close + 1);
    if (rest.isEmpty()) {
        return endpoint;
    }
    if (!rest.startsWith(u':')) {
        return std::nullopt;
    }
    const auto port = parsePort(rest.sliced(1));
    if (!port) {
        return std::nullopt;
    }
    endpoint.port = *port;
    return endpoint;
}

} // namespace

std::optional<SocketEndpoint> SocketEndpoint::parse(QStringView address) {
    const QStringView text = address.trimmed();
    if (text.startsWith(u'[')) {
        return parseBracketed(text);
    }
    if (text.isEmpty() || text.contains(u'[') || text.contains(u']')) {
        return std::nullopt;
    }
    const qsizetype colons = text.count(u':');
    if (colons != 1) {
        return SocketEndpoint{text.toString()};
    }
    const qsizetype colon = text.indexOf(u':');
    const auto port = parsePort(text.sliced(colon + 1));
    if (colon == 0 || !port) {
        return std::nullopt;
    }
    return SocketEndpoint{text.first(colon).toString(), *port};
}

QString SocketEndpoint::describe() const {
    // As the address field takes it; no space for a line to break at.
    return (host.contains(u':') ? QStringLiteral("[%1]:%2") : QStringLiteral("%1:%2"))
        .arg(host)
        .arg(port);
}

} // namespace kolvane
