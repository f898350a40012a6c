// Reading the router's configuration listing into the provider table.
#include "listing_patterns.h"
#include "session_console.h"

namespace kolvane {

using enum DialogueState;

namespace {

bool contains(std::string_view text, std::string_view needle) {
    return text.find(needle) != std::string_view::npos;
}

// Rules 3 and 4 reach only pp numbers up to this bound.
constexpr std::int32_t kHighestPp = 30;

// Zero is what the callers hold when no number could be read, so it must match no row.
bool reachablePp(std::int32_t pp) {
    return pp != 0 && pp <= kHighestPp;
}

void selectPp(RouterSession& s, std::string_view line) {
    const auto word = listing::readWord(line, "pp select");
    const std::int32_t pp = word ? listing::numberOfWord(*word) : 0;
    // Reset before the number is looked at: a line without a usable number, or one that finds the
    // table full, must not leave the previous section's row open to "isdn auto disconnect off".
    s.sectionRow = -1;
    if (pp != 0) {
        // A full table adds no row, but the section still names its pp.
        if (s.providerCount < static_cast<std::int32_t>(RouterSession::kProviderRows)) {
            ProviderEntry& row = s.providers[s.providerCount];
            row = ProviderEntry{};
            row.ppNumber = pp;
            // On unless the section says otherwise; a later "isdn auto disconnect off" line clears
            // it through sectionRow.
            row.autoDisconnect = 1;
            s.sectionRow = s.providerCount++;
        }
        s.lastSelectedPp = pp;
    }
    s.inPpSection = 1;
}

void enablePp(RouterSession& s, std::string_view line) {
    const auto word = listing::readWord(line, "pp enable");
    const std::int32_t pp = word ? listing::numberOfWord(*word) : 0;
    if (reachablePp(pp)) {
        // No early exit: a pp number selected twice in the listing has two rows, and both are
        // marked.
        for (std::int32_t i = 0; i < s.providerCount; ++i) {
            if (s.providers[i].ppNumber == pp) {
                s.providers[i].enabled = 1;
            }
        }
    }
    // The section closes even when the number was unusable, so a following "isdn auto disconnect
    // off" is ignored until the next "pp select".
    s.inPpSection = 0;
}

void nameProvider(RouterSession& s, std::string_view line) {
    const std::int32_t pp = listing::readNumber(line, "provider set on").value_or(0);
    if (!reachablePp(pp)) {
        return;
    }
    const std::string_view word =
        listing::readWordAfterNumber(line, "provider set on").value_or(std::string_view{});
    const std::string_view name = listing::cutToCharacters(word, ProviderEntry::kMaxNameBytes);
    for (std::int32_t i = 0; i < s.providerCount; ++i) {
        if (s.providers[i].ppNumber == pp) {
            s.providers[i].name = std::string(name);
        }
    }
}

} // namespace

// The first branch that matches takes the line. The tests find their words anywhere in it, while
// the readers match from its first byte, so a line with text before "pp select" opens a section
// but adds no row.
void SessionConsole::applyListingLine(std::string_view line) {
    RouterSession& s = session_;
    if (s.loginSeen == 0 && contains(line, "login")) {
        s.loginSeen = 1;
    }
    if (contains(line, "pp select")) {
        selectPp(s, line);
    } else if (s.inPpSection == 1 && contains(line, "isdn auto disconnect off")) {
        // Only the row of this section: a section that added no row changes none.
        if (s.sectionRow >= 0) {
            s.providers[s.sectionRow].autoDisconnect = 0;
        }
    } else if (s.inPpSection == 1 && contains(line, "pp enable")) {
        enablePp(s, line);
    } else if (contains(line, "provider set on")) {
        nameProvider(s, line);
    } else if (contains(line, "ip pp route add net default")) {
        // This line carries no pp number that is read here; the route belongs to the last pp
        // selected, even if its section has closed. After "pp select 3" it records 3.
        s.defaultRoutePp = s.lastSelectedPp;
    } else if (contains(line, "ip route default gateway")) {
        s.gatewayRouteForm = 1;
        // "ip route default gateway pp 2 metric 1" gives 2; a gateway that is not a pp gives -1,
        // no known default route. The form flag makes connect() change the route with one gateway
        // command instead of a delete and an add.
        s.defaultRoutePp = listing::readNumber(line, "ip route default gateway pp").value_or(-1);
    }
}

void SessionConsole::checkListingPrompt() {
    RouterSession& s = session_;
    if (s.loginSeen == 1 && s.line.contains("--")) {
        type(" ");
    }
    if (s.loginSeen == 0 && s.line.contains("login")) {
        s.loginSeen = 1;
    }
    // A "#" ends the listing only after "login" has been seen. The test above runs first, so a
    // partial line holding both ends it in the same call.
    if (s.loginSeen == 1 && s.line.contains("#")) {
        endListing();
    }
}

void SessionConsole::beginListing() {
    RouterSession& s = session_;
    // Whatever an earlier attempt cut off left behind is forgotten: the
    // table holds one listing, read whole.
    s.providers = {};
    s.providerCount = 0;
    s.defaultRoutePp = -1;
    s.gatewayRouteForm = 0;
    s.lastSelectedPp = -1;
    s.inPpSection = 0;
    s.sectionRow = -1;
    s.loginSeen = 0;
}

void SessionConsole::endListing() {
    RouterSession& s = session_;
    const bool found = s.providerCount > 0;
    // The listing ends once.
    s.state = Ready;
    // A listing without a provider is read again by the next press.
    s.configRead = found ? 1 : 0;
    if (found) {
        listProviders();
    }
    view_.setStatusText(KOLVANE_VIEW_TEXT("Done"));
    type("\r");
    // A listing without a provider is told of even when no press awaits it
    // (the router asked for a login again on the live connection): the user
    // is to know the list stays empty.
    if (!found) {
        view_.showOutcome(settlePress(Ending::NoProviderInListing));
    } else if (owed_) {
        view_.showOutcome(
            settlePress(pressed_ == Request::List ? Ending::ListRead : Ending::ListReadFirst));
    }
}

// Adds the rows in table order, nameless ones as empty text, because the commands later use the
// list's chosen index directly as the row index.
void SessionConsole::listProviders() {
    RouterSession& s = session_;
    for (std::int32_t i = 0; i < s.providerCount; ++i) {
        ProviderEntry& row = s.providers[i];
        view_.addProvider(row.name.value_or(std::string{}));
        row.name.reset();
    }
    view_.selectProvider(0);
    if (s.defaultRoutePp < 0) {
        return;
    }
    std::string shown;
    for (std::int32_t i = 0; i < s.providerCount; ++i) {
        if (s.providers[i].ppNumber == s.defaultRoutePp) {
            // The record's names were released above, so the text is read back from the list. If
            // no row has the default route's number, the text shown becomes empty.
            shown = view_.providerText(i);
            break;
        }
    }
    view_.setDefaultRouteText(shown);
}

} // namespace kolvane
