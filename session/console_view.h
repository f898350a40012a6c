#pragma once

#include "session_outcome.h"

#include <string>
#include <string_view>

namespace kolvane {

// What the user sees and typed, as the session core reaches it: the status
// bar, the provider list, the default-route field, what became of each
// press, and the fields read when a session opens. The main window
// implements it; tests implement it with a recorder.
//
// Texts are byte strings exactly as they travel on the wire: provider names
// and passwords are Shift JIS bytes, never decoded here. The status texts are
// the core's own, in English, marked with KOLVANE_VIEW_TEXT (view_text.h):
// the view shows them translated.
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
    // What became of a press: told once it is known, and at once. The view
    // words it; a failure is the user's to hear of (the window's box, a
    // message and exit code of kolvanectl).
    virtual void showOutcome(const SessionOutcome& outcome) = 0;

    virtual std::string routerAddress() const = 0;
    virtual std::string userPassword() const = 0;
    virtual std::string adminPassword() const = 0;
};

} // namespace kolvane
