#pragma once

#include "client_socket.h"
#include "socket_error.h"

#include <console_record.h>
#include <console_socket.h>
#include <console_view.h>
#include <session_console.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

namespace kolvane {

// The router session as a whole: the client socket, the session core that
// it drives, and the record of recent connections. Carries the socket's
// events into the core and the core's socket operations out to the socket;
// the core reaches the user through the view it is given.
//
// Every socket event handler runs inside guarded(), and so must every slot
// of the window that calls into the console: a SocketError ends the handler
// there, and never travels through Qt's signal dispatch.
class RouterLink final : public ConsoleSocket {
public:
    // showRefusal shows the report of an address the socket layer refuses
    // (empty, malformed, changed while in use): the press ends there, before
    // the session core hears of it. Every other error reaches the view as
    // the outcome of the press.
    RouterLink(ConsoleView& view, std::function<void(const QString&)> showRefusal);
    RouterLink(const RouterLink&) = delete;
    RouterLink& operator=(const RouterLink&) = delete;

    SessionConsole& console() { return console_; }
    const SessionConsole& console() const { return console_; }
    ClientSocket& socket() { return socket_; }
    const ClientSocket& socket() const { return socket_; }
    ConsoleRecord& record() { return record_; }
    const ConsoleRecord& record() const { return record_; }

    // Runs handler; a SocketError ends it, and is shown unless its error
    // event has told the session core.
    template <class F> void guarded(F&& handler) {
        try {
            std::forward<F>(handler)();
        } catch (const SocketError& error) {
            if (!error.toldByErrorEvent()) {
                showRefusal_(error.report());
            }
        }
    }

    // ConsoleSocket. The address is read as UTF-8 text.
    bool socketInUseElsewhere(std::string_view address) const override;
    void setSocketAddress(std::string_view address) override;
    void activateSocket() override;
    void deactivateSocket() override;
    void closeSocket() override;
    void sendText(std::string_view text) override;
    void sendBuf(std::span<const std::uint8_t> bytes) override;

private:
    void onReadEvent();

    std::function<void(const QString&)> showRefusal_;
    ClientSocket socket_;
    ConsoleRecord record_;
    SessionConsole console_;
};

} // namespace kolvane
