#include "line_store.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace kolvane {

namespace {

// A short record stays small; a long one grows by blocks of this size, little
// enough that dropping old lines gives memory back.
constexpr std::size_t kFirstBlock = 256;
constexpr std::size_t kLargestBlock = 16 * 1024;

// An empty view may have no bytes at all, which memcpy must not be given.
void copy(char* to, std::string_view text) {
    if (!text.empty()) {
        std::memcpy(to, text.data(), text.size());
    }
}

} // namespace

LineStore::Block& LineStore::roomFor(std::size_t size) {
    if (!blocks_.empty() && blocks_.back().capacity - blocks_.back().used >= size) {
        return blocks_.back();
    }
    const std::size_t next =
        blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().capacity, kLargestBlock);
    Block block;
    block.capacity = std::max(next, size);
    block.bytes = std::make_unique_for_overwrite<char[]>(block.capacity);
    blocks_.push_back(std::move(block));
    return blocks_.back();
}

std::string_view LineStore::add(std::string_view text) {
    Block& block = roomFor(text.size());
    char* start = block.bytes.get() + block.used;
    copy(start, text);
    block.used += text.size();
    return {start, text.size()};
}

std::string_view LineStore::extend(std::string_view last, std::string_view more) {
    Block& newest = blocks_.back();
    // The newest line ends its block: it grows in place if there is room,
    // otherwise it moves whole into a new block.
    if (newest.capacity - newest.used >= more.size()) {
        copy(newest.bytes.get() + newest.used, more);
        newest.used += more.size();
        return {last.data(), last.size() + more.size()};
    }
    Block& block = roomFor(last.size() + more.size());
    char* start = block.bytes.get();
    copy(start, last);
    copy(start + last.size(), more);
    block.used = last.size() + more.size();
    return {start, block.used};
}

void LineStore::dropBefore(std::string_view oldest) {
    const std::less_equal<const char*> notAfter;
    const auto holds = [&](const Block& block) {
        return notAfter(block.bytes.get(), oldest.data()) &&
               notAfter(oldest.data(), block.bytes.get() + block.used);
    };
    while (blocks_.size() > 1 && !holds(blocks_.front())) {
        blocks_.pop_front();
    }
}

} // namespace kolvane
