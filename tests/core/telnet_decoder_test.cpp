#include "fake_host.h"
#include "telnet_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvane {
namespace {

using testing::ConsoleFixture;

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
    // A byte below SE after IAC is no command: it alone is dropped.
    {"byte_below_se_ends_the_command",
     concat({{255, 65, 66, 255, 253, 1}, text("x")}),
     {{255, 251, 1}},
     "Bx"},
    {"stray_iac_before_the_login_prompt",
     concat({text("RTA50i"), {255, 32}, text("Password:")}),
     {},
     "RTA50iPassword:"},
    {"stray_iac_takes_a_carriage_return_with_it",
     concat({text("a"), {255, 13}, text("b")}),
     {},
     "ab"},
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

// Shift JIS: only 0x81-0x9F and 0xE0-0xFC start a two-byte character, whose
// second byte is taken whatever it is, a carriage return included.
struct LeadCase {
    std::uint8_t byte;
    bool lead;
};

TEST(TelnetText, OnlyShiftJisLeadBytesTakeTheNextByte) {
    const std::vector<LeadCase> cases = {
        {0x7f, false}, {0x80, false}, {0x81, true},  {0x9f, true},  {0xa0, false},
        {0xa1, false}, {0xb1, false}, {0xdf, false}, {0xe0, true},  {0xef, true},
        {0xf0, true},  {0xfc, true},  {0xfd, false}, {0xfe, false},
    };
    for (const LeadCase& c : cases) {
        const RecordingSink sink = decode({{c.byte, 13, 'x'}});
        const std::string b(1, static_cast<char>(c.byte));
        if (c.lead) {
            EXPECT_TRUE(sink.lines.empty()) << int(c.byte);
            EXPECT_EQ(sink.open, b + "\rx") << int(c.byte);
            EXPECT_EQ(sink.leads, "L..") << int(c.byte);
        } else {
            EXPECT_EQ(sink.lines, std::vector<std::string>{b}) << int(c.byte);
            EXPECT_EQ(sink.open, "x") << int(c.byte);
            EXPECT_EQ(sink.leads, "..") << int(c.byte);
        }
    }
}

TEST(TelnetText, HalfWidthKatakanaDoNotJoinLines) {
    // "provider set on 1 ｱｲｳ": an odd number of half-width katakana before
    // the carriage return.
    const RecordingSink sink = decode({text("on 1 \xb1\xb2\xb3\r\non 2 \x82\xa0Two\r\n")});
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"on 1 \xb1\xb2\xb3", "on 2 \x82\xa0Two"}));
    EXPECT_EQ(sink.leads, std::string(13, '.') + "L....");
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

// A subnegotiation that never ends gives up past any real one's length and
// lets the text through; one within the bound is still answered.
TEST(TelnetText, SubnegotiationUpToTheBoundIsAnswered) {
    const Bytes longest = concat(
        {{255, 250, 24}, Bytes(TelnetDecoder::kMaxSubnegotiation - 3, 'z'), {255, 240}, text("P")});
    const RecordingSink sink = decode({longest});
    EXPECT_EQ(sink.replies, std::vector<Bytes>{kTerminalTypeAnswer});
    EXPECT_EQ(sink.open, "P");
}

TEST(TelnetText, SubnegotiationPastTheBoundIsDropped) {
    // The option code and the z's fill the bound; no SE came.
    const Bytes tooLong = concat(
        {{255, 250, 24}, Bytes(TelnetDecoder::kMaxSubnegotiation - 1, 'z'), text("Password:")});
    const RecordingSink sink = decode({tooLong});
    EXPECT_TRUE(sink.replies.empty());
    EXPECT_EQ(sink.open, "Password:");
}

TEST(TelnetText, EndlessSubnegotiationLetsLaterReadsThrough) {
    std::vector<Bytes> chunks = {{255, 250, 24, 1}};
    for (int i = 0; i < 50; ++i) {
        chunks.push_back(Bytes(1023, 'z'));
    }
    chunks.push_back(text("\r\nPassword:"));
    const RecordingSink sink = decode(chunks);
    EXPECT_TRUE(sink.replies.empty());
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], std::string(50 * 1023 + 2 - TelnetDecoder::kMaxSubnegotiation, 'z'));
    EXPECT_EQ(sink.open, "Password:");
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

// A half-width katakana is one byte: it fits where a two-byte character
// would not.
TEST(LineBuffer, HalfWidthKatakanaFillsTheLastByte) {
    for (const auto& [last, kept] : std::vector<std::pair<std::string, std::string>>{
             {"\xb1", "\xb1"}, {"\x82\xa0", ""}, {"\xdf#", "\xdf"}}) {
        ConsoleFixture f;
        f.receive(std::string(LineBuffer::kCapacity - 1, 'a') + last);
        EXPECT_EQ(f.session().line.text(), std::string(LineBuffer::kCapacity - 1, 'a') + kept)
            << last;
    }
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
