/*
 * Builds a telnet server's opening requests and works out the reply to each command from the
 * client. Two tables, indexed by option, record the state of our side and of the client's.
 * request() marks an option WantYes, which lets answer() tell an acknowledgement, met with
 * silence, from a new request, which may need a reply. Nothing is sent from here: the caller must
 * send the returned bytes, because the tables already count them as sent.
 */
#include "telnet_negotiator.h"

#include "telnet_codes.h"

namespace kolvane {

namespace {

// Where char is signed, option 255 would otherwise become index -1.
unsigned char index(char option) {
    return static_cast<unsigned char>(option);
}

// The client may perform what we ask for.
bool acceptsFromClient(char option) {
    using namespace telnet;
    return option == TERMINAL_TYPE || option == TERMINAL_SPEED || option == X_DISPLAY_LOCATION ||
           option == NEW_ENVIRON || option == NAWS;
}

// What we perform when asked: echo and suppress-go-ahead, and binary
// transmission, which the client may ask for when it opens a session.
bool performsForClient(char option) {
    using namespace telnet;
    return option == BINARY || option == ECHO || option == SUPPRESS_GO_AHEAD;
}

QByteArray subnegotiationSend(char option) {
    using namespace telnet;
    return QByteArray(1, IAC) + SB + option + SEND + IAC + SE;
}

} // namespace

QByteArray TelnetNegotiator::opening() {
    using namespace telnet;
    // The two SENDs follow at once, without waiting for the client's WILL.
    return request(DO, TERMINAL_TYPE) + request(DO, TERMINAL_SPEED) +
           request(DO, X_DISPLAY_LOCATION) + request(DO, NEW_ENVIRON) + request(WILL, ECHO) +
           request(WILL, SUPPRESS_GO_AHEAD) + request(DO, NAWS) +
           subnegotiationSend(TERMINAL_TYPE) + subnegotiationSend(TERMINAL_SPEED);
}

QByteArray TelnetNegotiator::request(char verb, char option) {
    // DO asks the client to perform the option, so it belongs to him_; the WILL requests of
    // opening() concern our side.
    auto& states = verb == telnet::DO ? him_ : us_;
    states[index(option)] = OptionState::WantYes;
    return telnet::command(verb, option);
}

QByteArray TelnetNegotiator::answer(const QByteArray& received) {
    using namespace telnet;
    // Two-byte commands and subnegotiations have other lengths and get no answer.
    if (received.size() != 3)
        return {};
    const char option = received[2];
    switch (received[1]) {
    case WILL:
        return peerOffers(option, true);
    case WONT:
        return peerOffers(option, false);
    case DO:
        return peerAsks(option, true);
    case DONT:
        return peerAsks(option, false);
    default:
        return {};
    }
}

QByteArray TelnetNegotiator::peerOffers(char option, bool willing) {
    OptionState& state = him_[index(option)];
    if (state == OptionState::WantYes) {
        // The answer to our own request: take it, say nothing.
        state = willing ? OptionState::Yes : OptionState::No;
        return {};
    }
    // The client only repeats what is already in force, such as WILL in state Yes or WONT in state
    // No. Answering that could start an endless exchange.
    if (willing == (state == OptionState::Yes))
        return {};
    if (!willing) {
        state = OptionState::No;
        return telnet::command(telnet::DONT, option);
    }
    // The state stays No after a refusal, so another WILL for this option is refused again.
    if (!acceptsFromClient(option))
        return telnet::command(telnet::DONT, option);
    state = OptionState::Yes;
    return telnet::command(telnet::DO, option);
}

// Mirrors peerOffers() for our own side. After opening(), DO 1 meets WantYes and gets no reply; a
// first DO 0 meets No and gets WILL 0; DO 5 gets WONT 5.
QByteArray TelnetNegotiator::peerAsks(char option, bool enable) {
    OptionState& state = us_[index(option)];
    if (state == OptionState::WantYes) {
        state = enable ? OptionState::Yes : OptionState::No;
        return {};
    }
    if (enable == (state == OptionState::Yes))
        return {};
    if (!enable) {
        state = OptionState::No;
        return telnet::command(telnet::WONT, option);
    }
    if (!performsForClient(option))
        return telnet::command(telnet::WONT, option);
    state = OptionState::Yes;
    return telnet::command(telnet::WILL, option);
}

} // namespace kolvane
