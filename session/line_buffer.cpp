#include "router_session.h"

#include "shift_jis_lead.h"

#include <cstring>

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

void LineBuffer::appendText(std::span<const std::uint8_t> text) {
    if (!overflowed_ && text.size() <= kCapacity - length_) {
        std::memcpy(bytes_.data() + length_, text.data(), text.size());
        length_ += text.size();
        return;
    }
    // The line fills up within the run: where it stops depends on which
    // bytes pair up.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isShiftJisLeadByte(text[i])) {
            appendByte(text[i]);
            continue;
        }
        appendLeadByte(text[i]);
        if (i + 1 < text.size()) {
            appendByte(text[++i]);
        }
    }
}

void LineBuffer::clear() {
    length_ = 0;
    overflowed_ = false;
}

} // namespace kolvane
