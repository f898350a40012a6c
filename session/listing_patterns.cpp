/*
 * Picks words and numbers out of one listing line, walking it from left to right. A pattern reader
 * makes a fresh Scanner, matches the pattern and takes what follows from the position reached; a
 * failure at any step gives nothing. Numbers inside a line and numbers that are a word by
 * themselves go through the same parser, so both obey the same sign and range rules. Words come
 * back as views into the caller's line and last no longer than its bytes.
 */
#include "listing_patterns.h"

#include "shift_jis_lead.h"

#include <limits>

namespace kolvane::listing {

namespace {

// White space as the C locale knows it.
bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional sign and at least one digit from pos on. pos moves past what
// was read even when the number does not fit in 32 bits.
std::optional<std::int32_t> parseInt32(std::string_view text, std::size_t& pos) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t digitsStart = pos;
    // One more than the largest value, because a negative number may reach that magnitude:
    // "-2147483648" is accepted, "2147483648" gives nothing.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    bool tooLarge = false;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > kLimit) {
            tooLarge = true;
            magnitude = kLimit + 1; // stays out of range, never overflows
        }
    }
    if (pos == digitsStart || tooLarge || (!negative && magnitude == kLimit)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

class Scanner {
public:
    explicit Scanner(std::string_view line) : line_(line) {}

    // The pattern need not end at a word boundary, as the white space after it may be empty too:
    // "pp select" on "pp select12" stops at the 1, and word() then returns "12". After a mismatch
    // the position stays where matching stopped.
    bool literal(std::string_view pattern) {
        for (const char p : pattern) {
            if (p == ' ') {
                skipWhite();
            } else if (pos_ < line_.size() && line_[pos_] == p) {
                ++pos_;
            } else {
                return false;
            }
        }
        return true;
    }

    std::optional<std::string_view> word() {
        skipWhite();
        const std::size_t start = pos_;
        while (pos_ < line_.size() && !isWhite(line_[pos_])) {
            ++pos_;
        }
        if (pos_ == start) {
            return std::nullopt;
        }
        return line_.substr(start, pos_ - start);
    }

    std::optional<std::int32_t> number() {
        skipWhite();
        return parseInt32(line_, pos_);
    }

private:
    void skipWhite() {
        while (pos_ < line_.size() && isWhite(line_[pos_])) {
            ++pos_;
        }
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<std::string_view> readWord(std::string_view line, std::string_view pattern) {
    Scanner scanner(line);
    if (!scanner.literal(pattern)) {
        return std::nullopt;
    }
    return scanner.word();
}

std::optional<std::int32_t> readNumber(std::string_view line, std::string_view pattern) {
    Scanner scanner(line);
    if (!scanner.literal(pattern)) {
        return std::nullopt;
    }
    return scanner.number();
}

std::optional<std::string_view> readWordAfterNumber(std::string_view line,
                                                    std::string_view pattern) {
    Scanner scanner(line);
    if (!scanner.literal(pattern) || !scanner.number()) {
        return std::nullopt;
    }
    return scanner.word();
}

std::int32_t numberOfWord(std::string_view word) {
    std::size_t pos = 0;
    const std::optional<std::int32_t> value = parseInt32(word, pos);
    // The parser stops at the first non-digit, so the position shows whether the whole word was
    // used: "12a" stops at 2 of 3 and gives 0, the same as a real "0".
    return value && pos == word.size() ? *value : 0;
}

std::string_view cutToCharacters(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const bool lead = isShiftJisLeadByte(static_cast<std::uint8_t>(text[end]));
        const std::size_t next = end + (lead ? 2 : 1);
        // With maxBytes 39, 38 one-byte characters followed by a two-byte one make next 40, so the
        // cut stays at 38.
        if (next > maxBytes || next > text.size()) {
            break;
        }
        end = next;
    }
    return text.substr(0, end);
}

} // namespace kolvane::listing
