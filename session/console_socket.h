#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kolvane {

// The connection to the router, as the session core drives it. The socket
// layer implements it; tests implement it with a recorder.
//
// Any operation may throw the socket layer's error to end the operation
// that called it (a failed send, a refused address, an empty address). By
// then the layer has already reported the error event where one is due. The
// core lets that exception pass and keeps its record consistent; the window
// catches it at the boundary of its slot.
class ConsoleSocket {
public:
    virtual ~ConsoleSocket() = default;

    // An attempt is under way or a connection is open, to an address other
    // than this one (letter case ignored): setSocketAddress would refuse it.
    virtual bool socketInUseElsewhere(std::string_view address) const = 0;
    virtual void setSocketAddress(std::string_view address) = 0;
    virtual void activateSocket() = 0;
    // On an established connection both run the disconnect event (within
    // the call) and close the connection; otherwise they have no effect.
    virtual void deactivateSocket() = 0;
    virtual void closeSocket() = 0;
    // Transmit only over an established connection; otherwise nothing.
    virtual void sendText(std::string_view text) = 0;
    virtual void sendBuf(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace kolvane
