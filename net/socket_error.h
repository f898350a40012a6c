#pragma once

#include <QString>

#include <stdexcept>

namespace kolvane {

// The socket layer's one error: a refused address, an activation without an
// address, a send or receive that failed. It ends the operation that called
// the layer; the slot that started that operation catches it
// (RouterLink::guarded) and shows the report, unless the error event that
// came before it has told the session already.
class SocketError : public std::runtime_error {
public:
    enum class Told { NotYet, ByErrorEvent };

    explicit SocketError(const QString& report, Told told = Told::NotYet)
        : std::runtime_error(report.toStdString()), told_(told) {}

    QString report() const { return QString::fromStdString(what()); }
    bool toldByErrorEvent() const { return told_ == Told::ByErrorEvent; }

private:
    Told told_;
};

} // namespace kolvane
