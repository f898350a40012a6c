/*
 * Keeps the nine telnet commands expected from a client's opening negotiation and scores each
 * against what arrives. Every item starts as Missing; observe() takes one whole command at a time
 * and settles at most one item. A command that matches no open item changes nothing, so answers to
 * different requests may come in any order.
 */
#include "negotiation_check.h"

#include "telnet_codes.h"

#include <algorithm>

namespace kolvane {

namespace {

QByteArray is(char option, const QByteArray& value) {
    using namespace telnet;
    // Starting from a QByteArray makes each + append a byte; two chars alone would be added as
    // numbers.
    return QByteArray(1, IAC) + SB + option + IS + value + IAC + SE;
}

bool isVerb(char code) {
    using namespace telnet;
    return code == WILL || code == WONT || code == DO || code == DONT;
}

// Both answer the same request: the option, and whether it is negotiated
// with a verb or answered in a subnegotiation.
bool sameQuestion(const QByteArray& expected, const QByteArray& command) {
    // Two-byte commands carry no option, and the length test keeps the reads of command[2] and
    // command[1] in range.
    if (command.size() < 3 || command[2] != expected[2])
        return false;
    if (expected[1] == telnet::SB)
        return command[1] == telnet::SB;
    // Any verb for the option counts as an answer, so WONT 24 where WILL 24 is expected gives
    // Different rather than Missing.
    return isVerb(command[1]) && command.size() == 3;
}

} // namespace

NegotiationCheck::NegotiationCheck() {
    using namespace telnet;
    for (const QByteArray& expected :
         {command(WILL, TERMINAL_TYPE), command(WILL, TERMINAL_SPEED),
          command(WONT, X_DISPLAY_LOCATION), command(WONT, NEW_ENVIRON), command(DO, ECHO),
          command(DO, SUPPRESS_GO_AHEAD), command(WILL, NAWS), is(TERMINAL_TYPE, "UNKNOWN"),
          is(TERMINAL_SPEED, "9600,9600")})
        items_.append(Item{expected});
}

void NegotiationCheck::observe(const QByteArray& command) {
    for (Item& item : items_) {
        // A settled item is passed over: after WONT 24, a later WILL 24 leaves the item Different.
        if (item.result == Result::Missing && sameQuestion(item.expected, command)) {
            item.result = command == item.expected ? Result::Answered : Result::Different;
            return;
        }
    }
}

bool NegotiationCheck::allAnswered() const {
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& item) { return item.result == Result::Answered; });
}

QByteArray NegotiationCheck::resultName(Result result) {
    switch (result) {
    case Result::Missing:
        return "missing";
    case Result::Answered:
        return "answered";
    case Result::Different:
        return "different";
    }
    return "unknown";
}

} // namespace kolvane
