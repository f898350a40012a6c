#pragma once

#include "bare_client.h"

#include <cstdint>
#include <string>

namespace kolvane::bench {

// What any event-driven client pays for the same round trips: the anchor's
// dialogue on a non-blocking descriptor watched by Qt's event loop, with the
// system calls Kolvane's socket layer cannot do without and nothing else.
// It connects without blocking, reads once per readable notice, asks the
// kernel whether the peer has ended the connection before each answer (a
// send on a lost connection must fail at once) and sends the answer straight
// away. Beside it, the session rows show how much of Kolvane's time over the
// blocking client is the event loop's.
class EventLoopClient {
public:
    EventLoopClient(std::uint16_t port, std::string user, std::string admin)
        : port_(port), dialogue_(std::move(user), std::move(admin)) {}

    // One console session from connect to the router's close; false when the
    // connection failed.
    bool session(Request request);

private:
    std::uint16_t port_;
    AnchorDialogue dialogue_;
};

} // namespace kolvane::bench
