#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kolvane {

// Everything the session core may do to the window and the socket. The main
// window implements it; tests implement it with a recorder.
//
// Texts are byte strings exactly as they travel on the wire: provider names
// and passwords are Shift JIS bytes, never decoded here.
//
// The socket operations may throw the socket layer's error to end the
// operation that called them (a failed send, a refused address, an empty
// address). By then the layer has already reported the error event where
// one is due. The core lets that exception pass and keeps its record
// consistent; the window catches it at the boundary of its slot.
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;

    // Display
    virtual void setStatusText(std::string_view text) = 0;
    virtual void addProvider(std::string_view name) = 0;
    virtual void selectProvider(int index) = 0;
    // -1 while no item is selected.
    virtual int selectedProvider() const = 0;
    // The empty text for an index that has no item.
    virtual std::string providerText(int index) const = 0;
    virtual void setDefaultRouteText(std::string_view text) = 0;
    // Modal box with an OK button and no icon; returns when the user closes it.
    virtual void showMessageBox(std::string_view text, std::string_view caption) = 0;
    // Modal box captioned with the application title.
    virtual void showMessage(std::string_view text) = 0;

    // The window's fields, read when a session is opened.
    virtual std::string routerAddress() const = 0;
    virtual std::string userPassword() const = 0;
    virtual std::string adminPassword() const = 0;

    // Socket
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
