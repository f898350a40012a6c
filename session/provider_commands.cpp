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

RequestOutcome SessionConsole::outcomeOn(std::optional<int> row) const {
    if (!row) {
        return RequestOutcome::NotCarriedOut;
    }
    return session_.providers[*row].enabled == 1 ? RequestOutcome::CarriedOut
                                                 : RequestOutcome::ProviderNotEnabled;
}

void SessionConsole::reportRequest(PendingRequest request, RequestOutcome outcome) {
    if (awaitedRequest_ == request) {
        awaitedRequest_ = PendingRequest::None;
    }
    // The row the commands acted on, or would have: the list's choice.
    view_.requestEnded(request, outcome, selectedRow().value_or(-1));
}

void SessionConsole::reportRequestLeftUndone() {
    if (awaitedRequest_ != PendingRequest::None) {
        reportRequest(awaitedRequest_, RequestOutcome::NotCarriedOut);
    }
}

void SessionConsole::connect() {
    RouterSession& s = session_;
    const std::optional<int> k = chosenRow();
    if (k) {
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
    reportRequest(PendingRequest::Connect, outcomeOn(k));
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
    reportRequest(PendingRequest::Disconnect, outcomeOn(k));
}

void SessionConsole::sendAutoDisconnect(std::int32_t ppNumber, std::int32_t wantedOn) {
    type(withNumber("pp select ", ppNumber));
    type(autoDisconnectCommand(wantedOn));
}

} // namespace kolvane
