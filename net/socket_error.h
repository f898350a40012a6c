#pragma once

#include <QString>

#include <stdexcept>

namespace kolvane {

// The socket layer's one error: a refused address, an activation without an
// address, a send or receive that failed. It ends the operation that called
// the layer; the slot that started that operation catches it and shows the
// report (RouterLink::guarded).
class SocketError : public std::runtime_error {
public:
    explicit SocketError(const QString& report) : std::runtime_error(report.toStdString()) {}

    QString report() const { return QString::fromStdString(what()); }
};

} // namespace kolvane
