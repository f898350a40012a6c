#pragma once

#include "client_socket.h"
#include "socket_error.h"

#include <console_host.h>
#include <session_console.h>

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

// The session core's host on the socket side: owns the client socket and
// the session console, carries the core's socket operations to the socket
// and the socket's events to the core. The main window (and the tests'
// recording host) add the display operations and showError.
//
// Every socket event handler runs inside guarded(), and so must every slot
// of the window that calls into the console: a SocketError ends the handler
// there and is shown, and never travels through Qt's signal dispatch.
class SocketConsoleHost : public kolvane::ConsoleHost {
public:
    SocketConsoleHost();
    SocketConsoleHost(const SocketConsoleHost&) = delete;
    SocketConsoleHost& operator=(const SocketConsoleHost&) = delete;

    kolvane::SessionConsole& console() { return console_; }
    const kolvane::SessionConsole& console() const { return console_; }
    ClientSocket& socket() { return socket_; }
    const ClientSocket& socket() const { return socket_; }

    // Runs handler; a SocketError that ends it is shown with showError.
    template <class F> void guarded(F&& handler) {
        try {
            std::forward<F>(handler)();
        } catch (const SocketError& error) {
            showError(error.report());
        }
    }

    // The application's error display: a modal box titled "Kolvane" with the
    // error icon. Shows the socket layer's reports.
    virtual void showError(const QString& report) = 0;

    // Socket operations of the core. The address is read as UTF-8 text.
    bool socketInUseElsewhere(std::string_view address) const final;
    void setSocketAddress(std::string_view address) final;
    void activateSocket() final;
    void deactivateSocket() final;
    void closeSocket() final;
    void sendText(std::string_view text) final;
    void sendBuf(std::span<const std::uint8_t> bytes) final;

private:
    void onReadEvent();

    ClientSocket socket_;
    kolvane::SessionConsole console_{*this};
};
