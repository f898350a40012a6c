#pragma once

#include <string_view>

namespace kolvane {

// How a connection ended, as far as the console can tell.
enum class ConnectionEnd { Open, ClosedByRouter, Error, ClosedByKolvane };

// What the session console heard and said, for whoever keeps a record of it.
// Every call has an empty default, so an observer takes only what it needs.
//
// Texts are Shift JIS bytes as they travelled. Passwords never reach an
// observer: a line that carried one is reported by typedPassword alone.
class ConsoleObserver {
public:
    virtual ~ConsoleObserver() = default;

    // A session was opened for the router at address; its connection is
    // reused when one is still live.
    virtual void sessionOpened(std::string_view /*address*/) {}
    // Console text from the router; lineEnded when a carriage return ended
    // the line. A line may arrive in several pieces.
    virtual void routerText(std::string_view /*text*/, bool /*lineEnded*/) {}
    // One telnet command and its answer, in words.
    virtual void negotiated(std::string_view /*summary*/) {}
    // Text Kolvane sent, as one call sent it.
    virtual void typed(std::string_view /*text*/) {}
    // A password and its carriage return went out.
    virtual void typedPassword() {}
    // errorReport: the socket layer's words for an error ending.
    virtual void connectionEnded(ConnectionEnd /*how*/, std::string_view /*errorReport*/ = {}) {}
};

} // namespace kolvane
