#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>

namespace kolvane {

// The bytes of a sequence of text lines, kept in blocks that never move, so
// that each line is a view of its bytes in place. A line of its own string
// would cost a heap block, with its overhead, for every line of a
// ten-thousand-line listing.
//
// Lines are added at the end and dropped from the front; only the last line
// grows. A view stays valid until its line is dropped, whatever happens to
// the store's owner (moving the store moves no bytes).
class LineStore {
public:
    // A new line holding text, after every other line.
    std::string_view add(std::string_view text);
    // last, which must be the newest line, with more appended.
    std::string_view extend(std::string_view last, std::string_view more);
    // Frees what only lines older than oldest, now the oldest line, held.
    void dropBefore(std::string_view oldest);

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };

    // A block with room for size more bytes, new if the newest has none.
    Block& roomFor(std::size_t size);

    std::deque<Block> blocks_;
};

} // namespace kolvane
