#include "fake_host.h"
#include "telnet_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Records what the decoder hands on: each reply, the text of each line it
// ended, and the text still open.
struct RecordingSink : TelnetSink {
    std::vector<Bytes> replies;
    std::vector<std::string> lines;
    std::string open;
    std::string leads; // 'L' for a lead byte, '.' for any other text byte

    void telnetReply(std::span<const std::uint8_t> reply) override {
        replies.emplace_back(reply.begin(), reply.end());
    }
    void consoleByte(std::uint8_t b, bool leadByte) override {
        open += static_cast<char>(b);
        leads += leadByte ? 'L' : '.';
    }
    void lineEnded() override {
        lines.push_back(open);
        open.clear();
    }
};

RecordingSink decode(const std::vector<Bytes>& chunks) {
    TelnetDecoder decoder;
    RecordingSink sink;
    for (const Bytes& chunk : chunks) {
        for (const std::uint8_t b : chunk) {
            decoder.feed(b, sink);
        }
    }
    return sink;
}

Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

const Bytes kTerminalTypeAnswer = concat({{255, 250, 24, 0}, text("UNKNOWN"), {255, 240}});
const Bytes kTerminalSpeedAnswer = concat({{255, 250, 32, 0}, text("9600,9600"), {255, 240}});

struct ReplyCase {
    const char* name;
    Bytes received;
    std::vector<Bytes> replies;
    std::string open; // console text left open
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ReplyCase> kReplyCases = {
    {"will_is_answered_do", {255, 251, 1}, {{255, 253, 1}}, ""},
    {"wont_is_answered_dont", {255, 252, 3}, {{255, 254, 3}}, ""},
    {"do_is_answered_will", {255, 253, 24}, {{255, 251, 24}}, ""},
    {"dont_is_answered_wont", {255, 254, 31}, {{255, 252, 31}}, ""},
    {"do_x_display_refused", {255, 253, 35}, {{255, 252, 35}}, ""},
    {"will_environ_refused", {255, 251, 36}, {{255, 252, 36}}, ""},
    {"dont_new_environ_refused", {255, 254, 39}, {{255, 252, 39}}, ""},
    {"wont_x_display_refused", {255, 252, 35}, {{255, 252, 35}}, ""},
    {"terminal_type_question", {255, 250, 24, 1, 255, 240}, {kTerminalTypeAnswer}, ""},
    {"terminal_speed_question", {255, 250, 32, 1, 255, 240}, {kTerminalSpeedAnswer}, ""},
    {"other_subnegotiation_ignored", {255, 250, 31, 0, 80, 0, 24, 255, 240}, {}, ""},
    {"nop_and_go_ahead_ignored", concat({{255, 241}, text("a"), {255, 249}}), {}, "a"},
    {"escaped_255_is_no_text", concat({text("a"), {255, 255}, text("b")}), {}, "ab"},
    {"bytes_below_se_wait_for_a_command",
     concat({{255, 65, 66, 253, 1}, text("x")}),
     {{255, 251, 1}},
     "x"},
    {"login_prompt_after_negotiation",
     concat({{255, 253, 24, 255, 251, 1}, text("Password:")}),
     {{255, 251, 24}, {255, 253, 1}},
     "Password:"},
    {"negotiation_sequence_of_a_server",
     {255, 253, 24,  255, 253, 32,  255, 253, 35,  255, 253, 39,  255, 251, 1,   255, 251,
      3,   255, 253, 31,  255, 250, 24,  1,   255, 240, 255, 250, 32,  1,   255, 240},
     {{255, 251, 24},
      {255, 251, 32},
      {255, 252, 35},
      {255, 252, 39},
      {255, 253, 1},
      {255, 253, 3},
      {255, 251, 31},
      kTerminalTypeAnswer,
      kTerminalSpeedAnswer},
     ""},
};

class ReplyTable : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyTable, AnswersWholeChunk) {
    const ReplyCase& c = GetParam();
    const RecordingSink sink = decode({c.received});
    EXPECT_EQ(sink.replies, c.replies);
    EXPECT_EQ(sink.open, c.open);
    EXPECT_TRUE(sink.lines.empty());
}

// TCP may cut the stream anywhere: every cut must give what the whole gives.
TEST_P(ReplyTable, AnswersTheSameWhenCutAnywhere) {
    const ReplyCase& c = GetParam();
    for (std::size_t cut = 1; cut < c.received.size(); ++cut) {
        const Bytes first(c.received.begin(), c.received.begin() + cut);
        const Bytes second(c.received.begin() + cut, c.received.end());
        const RecordingSink sink = decode({first, second});
        EXPECT_EQ(sink.replies, c.replies) << "cut at " << cut;
        EXPECT_EQ(sink.open, c.open) << "cut at " << cut;
    }
    std::vector<Bytes> singles;
    for (const std::uint8_t b : c.received) {
        singles.push_back({b});
    }
    const RecordingSink sink = decode(singles);
    EXPECT_EQ(sink.replies, c.replies) << "one byte per chunk";
    EXPECT_EQ(sink.open, c.open) << "one byte per chunk";
}

INSTANTIATE_TEST_SUITE_P(Telnet, ReplyTable, ::testing::ValuesIn(kReplyCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TelnetText, CarriageReturnEndsLineAndLineFeedIsDropped) {
    const RecordingSink sink = decode({text("show config\r\n\npp select 1\r\nlogin\n#")});
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"show config", "pp select 1"}));
    EXPECT_EQ(sink.open, "login#");
}

TEST(TelnetText, ControlBytesOtherThanCarriageReturnAreDropped) {
    const RecordingSink sink = decode({{'a', 0, 8, 9, 7, 27, 'b'}});
    EXPECT_EQ(sink.open, "ab");
    EXPECT_TRUE(sink.lines.empty());
}

TEST(TelnetText, TwoByteCharacterTakesAnyByteAsItsSecond) {
    // 130 160 is one character; 177 takes the carriage return as its second
    // byte, so that line does not end.
    const RecordingSink sink = decode({{130, 160, 65, 13, 177, 13, 66}});
    EXPECT_EQ(sink.lines, std::vector<std::string>{"\x82\xa0"
                                                   "A"});
    EXPECT_EQ(sink.open, "\xb1\r"
                         "B");
    EXPECT_EQ(sink.leads, "L..L..");
}

TEST(TelnetText, CommandBetweenTheTwoBytesOfACharacter) {
    const RecordingSink sink = decode({{130}, {255, 251, 1}, {13, 'x'}});
    EXPECT_EQ(sink.replies, (std::vector<Bytes>{{255, 253, 1}}));
    EXPECT_EQ(sink.open, "\x82\rx");
}

TEST(TelnetText, CharacterCutByAReadIsCompletedByTheNext) {
    const RecordingSink sink = decode({{'a', 136}, {13, 'b'}});
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(sink.open, "a\x88\rb");
}

TEST(TelnetText, LongSubnegotiationAcrossManyReads) {
    std::vector<Bytes> chunks = {{255, 250, 24, 1}};
    for (int i = 0; i < 50; ++i) {
        chunks.push_back(Bytes(1023, 'z'));
    }
    chunks.push_back({255, 240, 'P'});
    const RecordingSink sink = decode(chunks);
    EXPECT_EQ(sink.replies, std::vector<Bytes>{kTerminalTypeAnswer});
    EXPECT_EQ(sink.open, "P");
}

TEST(TelnetDecoderReset, NewConnectionStartsInTextMode) {
    TelnetDecoder decoder;
    RecordingSink sink;
    for (const std::uint8_t b : Bytes{'a', 200, 255, 253}) {
        decoder.feed(b, sink);
    }
    decoder.reset();
    for (const std::uint8_t b : Bytes{35, 13}) {
        decoder.feed(b, sink);
    }
    EXPECT_TRUE(sink.replies.empty());
    EXPECT_EQ(sink.lines, std::vector<std::string>{"a\xc8#"});
}

// The line buffer of the session record.
TEST(LineBuffer, KeepsAtMost1023BytesUntilTheLineEnds) {
    LineBuffer line;
    for (int i = 0; i < 1100; ++i) {
        line.appendByte('a' + i % 26);
    }
    EXPECT_EQ(line.text().size(), LineBuffer::kCapacity);
    EXPECT_EQ(line.text().back(), 'a' + 1022 % 26);
    line.clear();
    line.appendByte('#');
    EXPECT_EQ(line.text(), "#");
}

TEST(LineBuffer, NeverSplitsACharacterAtTheLimit) {
    LineBuffer line;
    for (std::size_t i = 0; i < LineBuffer::kCapacity - 1; ++i) {
        line.appendByte('a');
    }
    line.appendLeadByte(0x82); // would leave no room for its second byte
    line.appendByte(0xa0);
    line.appendByte('#'); // dropped: the line stays cut until it ends
    EXPECT_EQ(line.text(), std::string(LineBuffer::kCapacity - 1, 'a'));
}

TEST(LineBuffer, FullLineStaysCutEvenAfterShortBytes) {
    LineBuffer line;
    for (std::size_t i = 0; i < LineBuffer::kCapacity - 2; ++i) {
        line.appendByte('a');
    }
    line.appendLeadByte(0x82);
    line.appendByte(0xa0); // the character fits exactly
    EXPECT_EQ(line.text().size(), LineBuffer::kCapacity);
    EXPECT_EQ(line.text().substr(LineBuffer::kCapacity - 2), "\x82\xa0");
}

} // namespace
} // namespace kolvane
