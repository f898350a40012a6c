#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kolvane {

// The name of a telnet option as the RFCs write it ("TERMINAL-TYPE"), or
// "OPTION n" for one without a name here.
std::string telnetOptionName(std::uint8_t option);

// One readable line for a command the router sent and the reply it got:
// "DO TERMINAL-TYPE → WILL", "SB TERMINAL-TYPE → IS UNKNOWN". heardVerb is
// the router's WILL, WONT, DO or DONT; a subnegotiation reply carries its
// option itself and ignores it.
std::string telnetSummary(std::uint8_t heardVerb, std::span<const std::uint8_t> reply);

} // namespace kolvane
