#pragma once

#include <QRect>

// A control widened for its text keeps its top and one of its side edges,
// and covers at least the place it was drawn in.
inline bool grownAround(const QRect& placed, const QRect& designed) {
    return placed.top() == designed.top() && placed.contains(designed) &&
           (placed.left() == designed.left() || placed.right() == designed.right());
}

// A label may also have moved down, making way for a taller line of text
// above it; it keeps its sides as above.
inline bool grownAroundOrPushedDown(const QRect& placed, const QRect& designed) {
    return placed.top() >= designed.top() &&
           grownAround(placed, designed.translated(0, placed.top() - designed.top()));
}
