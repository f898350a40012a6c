#pragma once

#include <string>
#include <string_view>

namespace kolvane {

// Which request a button press leaves for the administrator session.
enum class PendingRequest { None, Connect, Disconnect };

// What became of a Connect or Disconnect request.
enum class RequestOutcome {
    // Every console command of the request went out.
    CarriedOut,
    // Its commands went out, but the router has the provider switched off:
    // no "connect" or "disconnect" was typed for it.
    ProviderNotEnabled,
    // The session ended before the commands went out, or there was no
    // provider to act on.
    NotCarriedOut,
};

// What the user sees and typed, as the session core reaches it: the status
// bar, the provider list, the default-route field, the message boxes, and
// the fields read when a session opens. The main window implements it;
// tests implement it with a recorder.
//
// Texts are byte strings exactly as they travel on the wire: provider names
// and passwords are Shift JIS bytes, never decoded here. The status texts and
// the boxes' texts and captions are the core's own, in English, marked with
// KOLVANE_VIEW_TEXT (view_text.h): the view shows them translated.
class ConsoleView {
public:
    virtual ~ConsoleView() = default;

    virtual void setStatusText(std::string_view text) = 0;
    virtual void addProvider(std::string_view name) = 0;
    virtual void selectProvider(int index) = 0;
    // -1 while no item is selected.
    virtual int selectedProvider() const = 0;
    // The empty text for an index that has no item.
    virtual std::string providerText(int index) const = 0;
    virtual void setDefaultRouteText(std::string_view text) = 0;
    // A box with an OK button and no icon. It returns at once; the window
    // shows its boxes one at a time, in order, and takes no input meanwhile.
    virtual void showMessageBox(std::string_view text, std::string_view caption) = 0;
    // The same, captioned with the application title.
    virtual void showMessage(std::string_view text) = 0;
    // What became of a Connect or Disconnect request: told when its commands
    // went out, or when the session opened for it ended without them.
    // providerRow is the list's row that the request acted on, or would have
    // acted on; -1 when there was none.
    virtual void requestEnded(PendingRequest /*request*/, RequestOutcome /*outcome*/,
                              int /*providerRow*/) {}

    virtual std::string routerAddress() const = 0;
    virtual std::string userPassword() const = 0;
    virtual std::string adminPassword() const = 0;
};

} // namespace kolvane
