/*
 * Sorts a telnet byte stream, one byte per feed() call, into data bytes and complete commands. The
 * state and the bytes collected so far last between calls, so a command may be spread over several
 * reads. command_ keeps a finished command only until the next IAC, so it has to be read before
 * more bytes are fed.
 */
#include "telnet_reader.h"

#include "telnet_codes.h"

namespace kolvane {

TelnetReader::Result TelnetReader::feed(char byte) {
    switch (state_) {
    case State::Data:
        if (byte != telnet::IAC)
            return Result::DataByte;
        command_ = QByteArray(1, byte);
        state_ = State::Iac;
        return Result::Pending;
    case State::Iac:
        return afterIac(byte);
    case State::Option:
        return complete(byte);
    case State::Subnegotiation:
        command_ += byte;
        // The IAC is already stored here; the next byte decides whether it ends the subnegotiation
        // or belongs to its content.
        if (byte == telnet::IAC)
            state_ = State::SubnegotiationIac;
        return Result::Pending;
    case State::SubnegotiationIac:
        if (byte == telnet::SE)
            return complete(byte);
        // IAC IAC stands for a data byte of the subnegotiation.
        command_ += byte;
        state_ = State::Subnegotiation;
        return Result::Pending;
    }
    return Result::Pending;
}

TelnetReader::Result TelnetReader::afterIac(char byte) {
    if (byte == telnet::IAC) {
        command_.clear();
        state_ = State::Data;
        return Result::DataByte;
    }
    const auto code = static_cast<unsigned char>(byte);
    // Compared unsigned: as signed chars WILL is -5, and an 'x' (120) would pass for a verb. IAC,
    // also above WILL, was handled earlier.
    if (code >= static_cast<unsigned char>(telnet::WILL)) {
        command_ += byte;
        state_ = State::Option;
        return Result::Pending;
    }
    if (byte == telnet::SB) {
        command_ += byte;
        state_ = State::Subnegotiation;
        return Result::Pending;
    }
    // The two-byte commands (NOP, Go Ahead, ...), and anything invalid, end here.
    return complete(byte);
}

TelnetReader::Result TelnetReader::complete(char byte) {
    command_ += byte;
    state_ = State::Data;
    return Result::Command;
}

} // namespace kolvane
