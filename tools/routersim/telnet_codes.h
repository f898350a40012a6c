#pragma once

#include <QByteArray>

namespace kolvane::telnet {

inline constexpr char IAC = char(255), DONT = char(254), DO = char(253), WONT = char(252),
                      WILL = char(251), SB = char(250), SE = char(240);

inline constexpr char BINARY = 0, ECHO = 1, SUPPRESS_GO_AHEAD = 3, TERMINAL_TYPE = 24, NAWS = 31,
                      TERMINAL_SPEED = 32, X_DISPLAY_LOCATION = 35, NEW_ENVIRON = 39;

// Subnegotiation subcommands.
inline constexpr char IS = 0, SEND = 1;

// IAC, a verb (WILL, WONT, DO, DONT) and an option.
inline QByteArray command(char verb, char option) {
    return QByteArray(1, IAC) + verb + option;
}

} // namespace kolvane::telnet
