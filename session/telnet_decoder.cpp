#include "telnet_decoder.h"

#include "shift_jis_lead.h"

namespace kolvane {

namespace {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kTerminalType = 24, kTerminalSpeed = 32;

bool alwaysRefused(std::uint8_t option) {
    constexpr std::uint8_t kXDisplayLocation = 35, kEnvironment = 36, kNewEnvironment = 39;
    return option == kXDisplayLocation || option == kEnvironment || option == kNewEnvironment;
}

using T = TelnetDecoder;
constexpr std::uint8_t kTerminalTypeAnswer[] = {
    T::IAC, T::SB, kTerminalType, 0, 'U', 'N', 'K', 'N', 'O', 'W', 'N', T::IAC, T::SE};
constexpr std::uint8_t kTerminalSpeedAnswer[] = {
    T::IAC, T::SB, kTerminalSpeed, 0, '9', '6', '0', '0', ',', '9', '6', '0', '0', T::IAC, T::SE};

} // namespace

void TelnetDecoder::decode(std::span<const std::uint8_t> bytes, TelnetSink& sink) {
    for (const std::uint8_t b : bytes) {
        feed(b, sink);
    }
}

void TelnetDecoder::feed(std::uint8_t b, TelnetSink& sink) {
    switch (mode_) {
    case Mode::Text:
        text(b, sink);
        break;
    case Mode::Command:
        command(b);
        break;
    case Mode::Option:
        option(b, sink);
        break;
    case Mode::Subnegotiation:
        subnegotiation(b, sink);
        break;
    }
}

void TelnetDecoder::text(std::uint8_t b, TelnetSink& sink) {
    // IAC wins even over a pending second byte; the pending flag survives
    // the command, so the character is completed by the next text byte.
    if (b == IAC) {
        mode_ = Mode::Command;
        return;
    }
    if (secondByte_) {
        secondByte_ = false;
        sink.consoleByte(b, false);
        return;
    }
    if (isShiftJisLeadByte(b)) {
        secondByte_ = true;
        sink.consoleByte(b, true);
        return;
    }
    if (b >= 32) {
        sink.consoleByte(b, false);
        return;
    }
    if (b == kCarriageReturn) {
        sink.lineEnded();
    }
    // Line feed and the other control bytes are dropped.
}

void TelnetDecoder::command(std::uint8_t b) {
    switch (b) {
    case SB:
        mode_ = Mode::Subnegotiation;
        subBytes_ = 0;
        return;
    case WILL:
        replyVerb_ = DO;
        break;
    case WONT:
        replyVerb_ = DONT;
        break;
    case DO:
        replyVerb_ = WILL;
        break;
    case DONT:
        replyVerb_ = WONT;
        break;
    default:
        // SE, the other commands and an escaped data byte 255 are ignored.
        // A byte below SE is no command at all: it is dropped and the text
        // goes on, so that one stray IAC cannot swallow what follows.
        mode_ = Mode::Text;
        return;
    }
    heardVerb_ = b;
    mode_ = Mode::Option;
}

void TelnetDecoder::option(std::uint8_t b, TelnetSink& sink) {
    mode_ = Mode::Text;
    const std::uint8_t verb = alwaysRefused(b) ? WONT : replyVerb_;
    const std::uint8_t reply[] = {IAC, verb, b};
    sink.negotiationHeard(heardVerb_, b);
    sink.telnetReply(reply);
}

void TelnetDecoder::subnegotiation(std::uint8_t b, TelnetSink& sink) {
    if (subBytes_++ == 0) {
        subOption_ = b;
    }
    // Only the byte SE ends a subnegotiation; the IAC before it is not checked.
    if (b != SE) {
        // One that never ends would deafen the connection: past any real
        // one's length it is dropped unanswered and the text goes on.
        if (subBytes_ == kMaxSubnegotiation) {
            mode_ = Mode::Text;
        }
        return;
    }
    mode_ = Mode::Text;
    if (subOption_ == kTerminalType) {
        sink.telnetReply(kTerminalTypeAnswer);
    } else if (subOption_ == kTerminalSpeed) {
        sink.telnetReply(kTerminalSpeedAnswer);
    }
}

} // namespace kolvane
