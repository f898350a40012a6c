#include "router_session.h"

namespace kolvane {

void LineBuffer::appendByte(std::uint8_t b) {
    if (overflowed_ || length_ == kCapacity) {
        overflowed_ = true;
        return;
    }
    bytes_[length_++] = static_cast<char>(b);
}

void LineBuffer::appendLeadByte(std::uint8_t b) {
    // Keep room for the second byte, so the limit never splits a character.
    if (overflowed_ || length_ + 2 > kCapacity) {
        overflowed_ = true;
        return;
    }
    bytes_[length_++] = static_cast<char>(b);
}

void LineBuffer::clear() {
    length_ = 0;
    overflowed_ = false;
}

} // namespace kolvane
