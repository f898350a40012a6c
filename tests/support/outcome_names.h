#pragma once

#include "session_outcome.h"

#include <string>

// What became of a press, in a word list tests can compare:
// "<request> <ending> <row>", then " settings" when a switched-off
// provider's settings went out, " after" for a socket error that came after
// the press had ended, and the socket layer's report last.
namespace kolvane::testing {

inline const char* requestName(Request request) {
    switch (request) {
    case Request::List:
        return "list";
    case Request::Connect:
        return "connect";
    case Request::Disconnect:
        return "disconnect";
    }
    return "?";
}

inline const char* endingName(Ending ending) {
    switch (ending) {
    case Ending::ListRead:
        return "list-read";
    case Ending::ListReadFirst:
        return "list-read-first";
    case Ending::CommandsSent:
        return "sent";
    case Ending::ProviderSwitchedOff:
        return "switched-off";
    case Ending::NoProviderInListing:
        return "no-provider-in-listing";
    case Ending::NoProviderChosen:
        return "no-provider-chosen";
    case Ending::Dropped:
        return "dropped";
    case Ending::UserPasswordRefused:
        return "user-password-refused";
    case Ending::AdminPasswordRefused:
        return "admin-password-refused";
    case Ending::ClosedBeforeList:
        return "closed-before-list";
    case Ending::ClosedBeforeCommands:
        return "closed-before-commands";
    case Ending::SocketError:
        return "socket-error";
    case Ending::Stopped:
        return "stopped";
    }
    return "?";
}

inline SessionOutcome outcomeOf(Request request, Ending ending, int row,
                                std::string socketReport = {}) {
    SessionOutcome outcome;
    outcome.request = request;
    outcome.ending = ending;
    outcome.row = row;
    outcome.socketReport = std::move(socketReport);
    return outcome;
}

inline std::string describe(const SessionOutcome& outcome) {
    std::string text = std::string(requestName(outcome.request)) + " " +
                       endingName(outcome.ending) + " " + std::to_string(outcome.row);
    if (outcome.settingsSent) {
        text += " settings";
    }
    if (outcome.afterRequestEnded) {
        text += " after";
    }
    if (!outcome.socketReport.empty()) {
        text += " " + outcome.socketReport;
    }
    return text;
}

} // namespace kolvane::testing
