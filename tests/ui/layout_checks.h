#pragma once

#include <QRect>

// A control widened for its text keeps its top and one of its side edges,
// and covers at least the place it was drawn in.
inline bool grownAround(const QRect& placed, const QRect& designed) {
    return placed.top() == designed.top() && placed.contains(designed) &&
           (placed.left() == designed.left() || placed.right() == designed.right());
}
