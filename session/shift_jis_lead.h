#pragma once

#include <cstdint>

namespace kolvane {

// Whether a byte of Shift JIS text starts a two-byte character. Only
// 0x81-0x9F and 0xE0-0xFC do; 0xA1-0xDF are one-byte half-width katakana,
// which routers of this kind use in provider names. Every rule that pairs
// bytes asks this one test, so the core and the window split text alike.
constexpr bool isShiftJisLeadByte(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
}

} // namespace kolvane
