#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Small scanf-style readers for the router's configuration listing. Router
// text never goes through sscanf: these read only what they are asked for.
//
// A pattern is literal text in which a space matches any run of white space,
// an empty run included; it is matched from the line's first byte.
namespace kolvane::listing {

// "<pattern> %s": the word after the pattern (the bytes up to the next white
// space), or nothing when the line does not match up to the word.
std::optional<std::string_view> readWord(std::string_view line, std::string_view pattern);

// "<pattern> %d": the number after the pattern, or nothing when the line does
// not match up to it or the number does not fit in 32 bits.
std::optional<std::int32_t> readNumber(std::string_view line, std::string_view pattern);

// "<pattern> %d %s": the word after the number, or nothing.
std::optional<std::string_view> readWordAfterNumber(std::string_view line,
                                                    std::string_view pattern);

// An optional sign and decimal digits, the whole word; anything else, or a
// number that does not fit in 32 bits, gives 0.
std::int32_t numberOfWord(std::string_view word);

// The longest prefix of at most maxBytes made of whole Shift JIS characters:
// a lead byte goes only with its second byte, also at the end of the text,
// where a word cut at white space may have left it alone.
std::string_view cutToCharacters(std::string_view text, std::size_t maxBytes);

} // namespace kolvane::listing
