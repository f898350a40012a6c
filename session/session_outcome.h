#pragma once

#include <string>

namespace kolvane {

// What a button press asked of the router.
enum class Request { List, Connect, Disconnect };

// How a press's request ended, as far as Kolvane can know: it types the
// commands and never reads the router's answers to them.
enum class Ending {
    // The provider list was read.
    ListRead,
    // The list was read first; the Connect or Disconnect waits for the
    // provider to be chosen and the button pressed again.
    ListReadFirst,
    // The request's console commands went out.
    CommandsSent,
    // The router has the provider switched off: no "connect" or
    // "disconnect" was typed. settingsSent tells whether its default route
    // or automatic disconnection commands went out.
    ProviderSwitchedOff,
    // The listing named no provider.
    NoProviderInListing,
    // The list holds no provider to act on, or none is chosen.
    NoProviderChosen,
    // Nothing was typed for it: it waited for the session under way to end,
    // and that session failed or was stopped; or it ran outside
    // administrator mode.
    Dropped,
    UserPasswordRefused,
    AdminPasswordRefused,
    // The router closed the connection before the list was read, or before
    // the request's commands went out.
    ClosedBeforeList,
    ClosedBeforeCommands,
    // The socket layer failed; socketReport has its words.
    SocketError,
    // The user stopped the session (Stop, or kolvanectl's time limit).
    Stopped,
};

// Told once for each press that asked something, when it is known how it
// ended; and for a refused password or a socket error that comes after
// that, since the connection failing is news of its own.
struct SessionOutcome {
    Request request = Request::List;
    // The provider list's row the request acted on, or would have; -1 for
    // none.
    int row = -1;
    Ending ending = Ending::ListRead;
    bool settingsSent = false;
    std::string socketReport;
    // Set when the press had been told of already: this came later.
    bool afterRequestEnded = false;

    // Anything but what was asked for.
    bool failed() const;
    // A failure the router or the network caused, which the user did not
    // see coming: not a stop or a second press of theirs, nor the router's
    // own setting of the provider.
    bool isFault() const;
};

inline bool SessionOutcome::failed() const {
    switch (ending) {
    case Ending::ListRead:
    case Ending::ListReadFirst:
    case Ending::CommandsSent:
        return false;
    default:
        return true;
    }
}

inline bool SessionOutcome::isFault() const {
    switch (ending) {
    case Ending::NoProviderInListing:
    case Ending::UserPasswordRefused:
    case Ending::AdminPasswordRefused:
    case Ending::ClosedBeforeList:
    case Ending::ClosedBeforeCommands:
    case Ending::SocketError:
        return true;
    default:
        return false;
    }
}

} // namespace kolvane
