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
    if (session_.providerCount == 0 || session_.state != Ready) {
        return std::nullopt;
    }
    // An index outside the table would name no provider: nothing to act on.
    const int k = view_.selectedProvider();
    if (k < 0 || k >= session_.providerCount) {
        return std::nullopt;
    }
    return k;
}

void SessionConsole::connect() {
    RouterSession& s = session_;
    if (const std::optional<int> k = chosenRow()) {
        const ProviderEntry& row = s.providers[*k];
        const std::int32_t pp = row.ppNumber;
        if (s.changeDefaultRoute == 1) {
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
            sendAutoDisconnect(pp, s.autoDisconnectOn);
        }
    }
    // Only once every command went out: a send that fails throws past this,
    // and the request stays for the next session.
    s.pendingConnect = 0;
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
    // As in connect: not reached when a send fails.
    s.pendingDisconnect = 0;
}

void SessionConsole::sendAutoDisconnect(std::int32_t ppNumber, std::int32_t wantedOn) {
    type(withNumber("pp select ", ppNumber));
    type(autoDisconnectCommand(wantedOn));
}

} // namespace kolvane
