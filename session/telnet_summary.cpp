/*
 * Turns a command heard from the router and the reply it got into one readable line. telnetSummary
 * picks the form by the reply's second byte: SB gives the subnegotiation form with the answer text
 * cut out of the reply, and any other byte is named as the verb that answered heardVerb. No state
 * is kept between calls.
 */
#include "telnet_summary.h"

#include "telnet_decoder.h"

#include <string_view>

namespace kolvane {

namespace {

using T = TelnetDecoder;

// The views point at string literals, so they outlive the call.
std::string_view verbName(std::uint8_t verb) {
    switch (verb) {
    case T::WILL:
        return "WILL";
    case T::WONT:
        return "WONT";
    case T::DO:
        return "DO";
    case T::DONT:
        return "DONT";
    default:
        return "?";
    }
}

// IAC SB option 0 text IAC SE: the text between the IS byte and IAC SE.
std::string subnegotiationAnswer(std::span<const std::uint8_t> reply) {
    constexpr std::size_t kHead = 4, kTail = 2;
    // Checked before the subtraction below, which would wrap around for a shorter reply.
    if (reply.size() < kHead + kTail) {
        return {};
    }
    // A 13-byte reply carrying UNKNOWN gives subspan(4, 7): 13 less 4 in front and 2 behind.
    const auto text = reply.subspan(kHead, reply.size() - kHead - kTail);
    return {text.begin(), text.end()};
}

} // namespace

std::string telnetOptionName(std::uint8_t option) {
    switch (option) {
    case 0:
        return "TRANSMIT-BINARY";
    case 1:
        return "ECHO";
    case 3:
        return "SUPPRESS-GO-AHEAD";
    case 5:
        return "STATUS";
    case 6:
        return "TIMING-MARK";
    case 24:
        return "TERMINAL-TYPE";
    case 31:
        return "NAWS";
    case 32:
        return "TERMINAL-SPEED";
    case 33:
        return "TOGGLE-FLOW-CONTROL";
    case 34:
        return "LINEMODE";
    case 35:
        return "X-DISPLAY-LOCATION";
    case 36:
        return "ENVIRON";
    case 39:
        return "NEW-ENVIRON";
    default:
        return "OPTION " + std::to_string(option);
    }
}

std::string telnetSummary(std::uint8_t heardVerb, std::span<const std::uint8_t> reply) {
    // Bytes 1 and 2 are read below.
    if (reply.size() < 3) {
        return {};
    }
    if (reply[1] == T::SB) {
        return "SB " + telnetOptionName(reply[2]) + " → IS " + subnegotiationAnswer(reply);
    }
    std::string line(verbName(heardVerb));
    line += ' ';
    line += telnetOptionName(reply[2]);
    line += " → ";
    line += verbName(reply[1]);
    return line;
}

} // namespace kolvane
