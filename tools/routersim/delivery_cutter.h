#pragma once

#include "simulator_options.h"

#include <random>

namespace kolvane {

// Decides how many of the bytes waiting to be sent go out in the next write.
class DeliveryCutter {
public:
    static constexpr qsizetype longestRandomPiece = 12;

    DeliveryCutter(Delivery delivery, quint32 seed);

    // At least 1 and at most `waiting`, which must be 1 or more.
    qsizetype nextPiece(qsizetype waiting);

private:
    Delivery delivery_;
    std::mt19937 random_;
};

} // namespace kolvane
