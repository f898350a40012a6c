// The decoder's fast path over runs of ordinary text, held to the
// byte-at-a-time decoder: random router output, cut into reads at random,
// must give the same replies, the same console bytes with the same lead-byte
// marks, the same lines and the same line buffer.
#include "router_session.h"
#include "telnet_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kolvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every event in order, two bytes each ('r' and the reply's length before a
// reply's bytes); runs arrive through the default consoleText, so they are
// compared byte by byte with their lead marks. Kept compact: this test
// decodes megabytes, and its code is built without optimisation.
struct EventLog : TelnetSink {
    std::string log;

    void telnetReply(std::span<const std::uint8_t> reply) override {
        log += 'r';
        log += static_cast<char>(reply.size());
        log.append(reply.begin(), reply.end());
    }
    void consoleByte(std::uint8_t b, bool leadByte) override {
        log += leadByte ? 'l' : 't';
        log += static_cast<char>(b);
    }
    void lineEnded() override { log += "e\n"; }
};

// A line buffer filled the way the session fills it, runs at once.
struct Lines : TelnetSink {
    LineBuffer line;
    std::vector<std::string> ended;

    void telnetReply(std::span<const std::uint8_t>) override {}
    void consoleByte(std::uint8_t b, bool leadByte) override {
        leadByte ? line.appendLeadByte(b) : line.appendByte(b);
    }
    void consoleText(std::span<const std::uint8_t> text) override { line.appendText(text); }
    void lineEnded() override {
        ended.emplace_back(line.text());
        line.clear();
    }
};

// How likely each kind of byte is in the router output of one case.
struct Profile {
    const char* name;
    int printable, carriageReturn, lineFeed, control, lead, high, command, subnegotiation;
};

// Bytes drawn by the profile's weights; commands and subnegotiations come
// whole, so that replies happen, and may fall between the bytes of a
// character.
Bytes randomOutput(const Profile& p, std::mt19937& random) {
    // Each kind as many times as its weight: one uniform draw per byte is
    // far cheaper than std::discrete_distribution in unoptimised code.
    std::vector<int> kinds;
    const int weights[] = {p.printable, p.carriageReturn, p.lineFeed, p.control,
                           p.lead,      p.high,           p.command,  p.subnegotiation};
    for (int kind = 0; kind < 8; ++kind) {
        kinds.insert(kinds.end(), weights[kind], kind);
    }
    std::uniform_int_distribution<std::size_t> pick(0, kinds.size() - 1);
    std::uniform_int_distribution<int> length(0, 5000);
    const auto in = [&](int low, int high) {
        return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    Bytes out;
    const int size = length(random);
    while (static_cast<int>(out.size()) < size) {
        switch (kinds[pick(random)]) {
        case 0:
            out.push_back(in(32, 126));
            break;
        case 1:
            out.push_back(13);
            break;
        case 2:
            out.push_back(10);
            break;
        case 3:
            out.push_back(in(0, 31));
            break;
        case 4:
            out.push_back(in(0, 1) == 0 ? in(0x81, 0x9f) : in(0xe0, 0xfc));
            break;
        case 5:
            out.push_back(in(128, 255));
            break;
        case 6:
            out.insert(out.end(), {255, in(240, 255), in(0, 255)});
            break;
        default:
            out.insert(out.end(),
                       {255, 250, static_cast<std::uint8_t>(in(0, 1) == 0 ? 24 : 32), 1, 255, 240});
            break;
        }
    }
    return out;
}

std::vector<Bytes> cutAtRandom(const Bytes& bytes, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> piece(1, 1100);
    std::vector<Bytes> chunks;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t end = std::min(bytes.size(), i + piece(random));
        chunks.emplace_back(bytes.begin() + i, bytes.begin() + end);
        i = end;
    }
    return chunks;
}

template <class Sink> Sink byteAtATime(const Bytes& bytes) {
    TelnetDecoder decoder;
    Sink sink;
    for (const std::uint8_t b : bytes) {
        decoder.feed(b, sink);
    }
    return sink;
}

template <class Sink> Sink inRuns(const std::vector<Bytes>& chunks) {
    TelnetDecoder decoder;
    Sink sink;
    for (const Bytes& chunk : chunks) {
        decoder.decode(chunk, sink);
    }
    return sink;
}

TEST(TelnetDecoderRuns, MatchByteAtATimeOnRandomOutputCutAtRandom) {
    const Profile profiles[] = {
        // name, printable, CR, LF, control, lead, high, command, subnegotiation
        {"console lines", 200, 8, 8, 1, 0, 0, 1, 0},
        {"Japanese text", 60, 4, 4, 2, 40, 20, 3, 1},
        {"lines that overflow the buffer", 400, 0, 1, 0, 30, 10, 1, 0},
        {"commands everywhere", 20, 3, 3, 3, 10, 10, 20, 5},
        {"high bytes only", 0, 1, 0, 0, 50, 50, 1, 0},
    };
    for (const Profile& profile : profiles) {
        std::mt19937 random(20261216);
        for (int n = 0; n < 300; ++n) {
            const Bytes output = randomOutput(profile, random);
            const std::vector<Bytes> chunks = cutAtRandom(output, random);
            SCOPED_TRACE(std::string(profile.name) + ", output " + std::to_string(n));

            ASSERT_EQ(inRuns<EventLog>(chunks).log, byteAtATime<EventLog>(output).log);
            const Lines fast = inRuns<Lines>(chunks), reference = byteAtATime<Lines>(output);
            ASSERT_EQ(fast.ended, reference.ended);
            ASSERT_EQ(fast.line.text(), reference.line.text());
        }
    }
}

// Where a run must stop: the byte-at-a-time decoder pairs these differently
// from a plain scan for printable bytes.
TEST(TelnetDecoderRuns, StopWhereTheBytesPairDifferently) {
    const std::vector<Bytes> cases = {
        {'a', 0x82},                   // lead byte at the end of the read
        {'a', 0x82, 255, 251, 1, 'b'}, // command between lead and second byte
        {0x82, 13, 'x', 13},           // second byte is a carriage return
        {0xb1, 13, 'x', 13},           // half-width katakana: the CR ends the line
        {0x82, 0x82, 0x82, 'x'},       // a second byte in the lead range
        {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0x7f, 0x80, 0xa0, 0xfd, 0xfe, 255, 255, 'z'},
    };
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        EXPECT_EQ(inRuns<EventLog>({bytes}).log, byteAtATime<EventLog>(bytes).log);
        // The same bytes cut after each position.
        for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
            const std::vector<Bytes> two = {Bytes(bytes.begin(), bytes.begin() + cut),
                                            Bytes(bytes.begin() + cut, bytes.end())};
            EXPECT_EQ(inRuns<EventLog>(two).log, byteAtATime<EventLog>(bytes).log) << cut;
        }
    }
}

} // namespace
} // namespace kolvane
