#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kolvane {

// What the decoder hands on while it takes the router's bytes apart.
class TelnetSink {
public:
    virtual ~TelnetSink() = default;
    // A complete telnet reply, to be sent at once.
    virtual void telnetReply(std::span<const std::uint8_t> reply) = 0;
    // A console text byte; leadByte marks the first byte of a two-byte
    // character.
    virtual void consoleByte(std::uint8_t b, bool leadByte) = 0;
    // A carriage return that ends a console line.
    virtual void lineEnded() = 0;
    // The WILL, WONT, DO or DONT the peer sent for option, just before its
    // reply goes out. For a record of the negotiation; nothing to do here.
    virtual void negotiationHeard(std::uint8_t /*verb*/, std::uint8_t /*option*/) {}
};

// Telnet receive decoder with the client's fixed stance: agree to every
// option except X-DISPLAY-LOCATION, ENVIRON and NEW-ENVIRON, answer the
// terminal type and speed questions, ignore every other command.
//
// Its state belongs to one connection: a command or a two-byte character
// cut by a read boundary is completed by the next read. Nothing a peer sends
// keeps it out of text mode for long: an IAC followed by a byte that is no
// command, or a subnegotiation longer than kMaxSubnegotiation, is dropped.
class TelnetDecoder {
public:
    static constexpr std::uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250,
                                  SE = 240;
    // Bytes after IAC SB, the option code and SE included, that a
    // subnegotiation may take before it is given up.
    static constexpr std::size_t kMaxSubnegotiation = 4096;

    void feed(std::uint8_t b, TelnetSink& sink);
    // Each byte in turn: the console sends kilobytes, and this loop takes
    // hundreds of megabytes a second.
    void decode(std::span<const std::uint8_t> bytes, TelnetSink& sink);
    // A new connection starts in text mode with nothing half-read.
    void reset() { *this = TelnetDecoder{}; }

private:
    enum class Mode { Text, Command, Option, Subnegotiation };

    void text(std::uint8_t b, TelnetSink& sink);
    void command(std::uint8_t b);
    void option(std::uint8_t b, TelnetSink& sink);
    void subnegotiation(std::uint8_t b, TelnetSink& sink);

    Mode mode_ = Mode::Text;
    bool secondByte_ = false;
    std::uint8_t heardVerb_ = 0;
    std::uint8_t replyVerb_ = 0;
    // Option code of the subnegotiation being read; only the first byte after
    // SB counts, so a long subnegotiation needs no buffer.
    std::uint8_t subOption_ = 0;
    std::size_t subBytes_ = 0;
};

} // namespace kolvane
