// The console commands that connect or disconnect the chosen provider.
#include "session_console.h"

#include <optional>
#include <string>

namespace kolvane {

using enum DialogueState;

namespace {

std::string withNumber(std::string_view head, std::int32_t number, std::string_view tail = "\r") {
    std::string text(head);
    text += std::to_string(number);
    text += tail;
    return text;
}

std::string_view autoDisconnectCommand(std::int32_t on) {
    return on == 1 ? "isdn auto disconnect on\r" : "isdn auto disconnect off\r";
}

} // namespace

std::optional<int> SessionConsole::chosenRow() const {
    if (session_.state != Ready) {
        return std::nullopt;
    }
    return selectedRow();
}

std::optional<int> SessionConsole::selectedRow() const {
    // An index outside the table would name no provider: nothing to act on.
    const int k = view_.selectedProvider();
    if (k < 0 || k >= session_.providerCount) {
        return std::nullopt;
    }
    return k;
}

SessionOutcome SessionConsole::settleRequest(Request request, std::optional<int> row,
                                             bool settingsSent) {
    SessionOutcome outcome;
    outcome.request = request;
    // The row the commands acted on, or would have: the list's choice.
    outcome.row = selectedRow().value_or(-1);
    outcome.settingsSent = settingsSent;
    if (session_.state != Ready) {
        outcome.ending = Ending::Dropped;
    } else if (!row) {
        outcome.ending = Ending::NoProviderChosen;
    } else {
        outcome.ending = session_.providers[*row].enabled == 1 ? Ending::CommandsSent
                                                               : Ending::ProviderSwitchedOff;
    }
    if (request == pressed_) {
        owed_ = false;
    }
    if (outcome.ending == Ending::CommandsSent || outcome.ending == Ending::ProviderSwitchedOff) {
        typed_ = request;
    }
    return outcome;
}

void SessionConsole::connect() {
    RouterSession& s = session_;
    const std::optional<int> k = chosenRow();
    bool settingsSent = false;
    if (k) {
        const ProviderEntry& row = s.providers[*k];
        const std::int32_t pp = row.ppNumber;
        if (s.changeDefaultRoute == 1) {
            settingsSent = true;
            if (s.gatewayRouteForm == 0) {
                type(withNumber("pp select ", s.defaultRoutePp));
                type("ip pp route delete default\r");
                type(withNumber("pp select ", pp));
                type("ip pp route add net default 1\r");
            } else {
                type(withNumber("ip route default gateway pp ", pp, " metric 1\r"));
            }
            s.defaultRoutePp = pp;
            view_.setDefaultRouteText(view_.providerText(*k));
        }
        if (row.enabled == 1) {
            type(withNumber("connect ", pp));
        }
        if (row.autoDisconnect != s.autoDisconnectOn) {
            settingsSent = true;
            sendAutoDisconnect(pp, s.autoDisconnectOn);
        }
    }
    // Only once every command went out: a send that fails throws past this,
    // and the request stays for the next session.
    s.pendingConnect = 0;
    view_.showOutcome(settleRequest(Request::Connect, k, settingsSent));
}

void SessionConsole::disconnect() {
    RouterSession& s = session_;
    const std::optional<int> k = chosenRow();
    if (k && s.providers[*k].enabled == 1) {
        const ProviderEntry& row = s.providers[*k];
        type(withNumber("disconnect ", row.ppNumber));
        // Put back the router's stored setting.
        if (row.autoDisconnect != s.autoDisconnectOn) {
            sendAutoDisconnect(row.ppNumber, row.autoDisconnect);
        }
    }
    // As in connect: not reached when a send fails. A provider switched off
    // gets nothing at all.
    s.pendingDisconnect = 0;
    view_.showOutcome(settleRequest(Request::Disconnect, k, false));
}

void SessionConsole::sendAutoDisconnect(std::int32_t ppNumber, std::int32_t wantedOn) {
    type(withNumber("pp select ", ppNumber));
    type(autoDisconnectCommand(wantedOn));
}

} // namespace kolvane
