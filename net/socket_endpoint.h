#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kolvane {

// Where a typed router address points: a host (numeric address or name) and
// a TCP port. The console listens on port 23; a console behind port
// forwarding is reached as "host:port" or "[IPv6]:port".
struct SocketEndpoint {
    static constexpr quint16 kConsolePort = 23;

    QString host;
    quint16 port = kConsolePort;

    // Accepted forms, after trimming white space:
    //   192.168.0.1   router.lan   ::1   fe80::1%eth0   -> port 23
    //   192.168.0.1:2323   router.lan:2323   [::1]:2323   [::1]
    // Two or more colons outside brackets make a bare IPv6 address, which
    // cannot carry a port. No value for an empty host, a port that is not a
    // number from 1 to 65535, or unbalanced brackets.
    static std::optional<SocketEndpoint> parse(QStringView address);

    // "192.168.0.1 port 23", for reports.
    QString describe() const;
};

} // namespace kolvane
