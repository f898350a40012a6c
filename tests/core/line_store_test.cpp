// The line store against plain strings: lines added, grown in pieces across
// block ends and dropped from the front keep their bytes, also after the
// store has moved.
#include "line_store.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace kolvane::testing {
namespace {

TEST(LineStore, KeepsEveryLineAsPlainStringsWould) {
    std::mt19937 random(11);
    const auto below = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    LineStore store;
    std::deque<std::string_view> lines;
    std::deque<std::string> expected;
    for (int step = 0; step < 20000; ++step) {
        // Up to 5000 bytes: lines longer than the largest block as well.
        const std::string piece(below(3) == 0 ? below(5000) : below(60),
                                static_cast<char>('a' + step % 26));
        switch (below(4)) {
        case 0:
            lines.push_back(store.add(piece));
            expected.push_back(piece);
            break;
        case 1:
            if (!lines.empty()) {
                lines.back() = store.extend(lines.back(), piece);
                expected.back() += piece;
            }
            break;
        case 2:
            if (lines.size() > 1) {
                const std::size_t dropped = 1 + below(lines.size() - 1);
                lines.erase(lines.begin(), lines.begin() + static_cast<long>(dropped));
                expected.erase(expected.begin(), expected.begin() + static_cast<long>(dropped));
                store.dropBefore(lines.front());
            }
            break;
        default: {
            LineStore moved = std::move(store);
            store = std::move(moved);
            break;
        }
        }
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i], expected[i]) << "line " << i << " after step " << step;
        }
    }
}

} // namespace
} // namespace kolvane::testing
