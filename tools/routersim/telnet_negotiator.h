#pragma once

#include <QByteArray>

#include <array>

namespace kolvane {

// The server side of the option negotiation: the requests a telnet server
// opens with, and answers that follow RFC 1143, so that no answer is ever
// given to an acknowledgement and no negotiation can loop.
class TelnetNegotiator {
public:
    // DO TERMINAL-TYPE, DO TERMINAL-SPEED, DO X-DISPLAY-LOCATION,
    // DO NEW-ENVIRON, WILL ECHO, WILL SUPPRESS-GO-AHEAD, DO NAWS, then
    // SB TERMINAL-TYPE SEND and SB TERMINAL-SPEED SEND.
    QByteArray opening();

    // The answer to one telnet command from the client; empty when none is due.
    QByteArray answer(const QByteArray& command);

private:
    enum class OptionState { No, Yes, WantYes };

    QByteArray request(char verb, char option);
    QByteArray peerOffers(char option, bool willing);
    QByteArray peerAsks(char option, bool enable);

    // Options we perform (us) and options the client performs (him), RFC 1143.
    std::array<OptionState, 256> us_{};
    std::array<OptionState, 256> him_{};
};

} // namespace kolvane
