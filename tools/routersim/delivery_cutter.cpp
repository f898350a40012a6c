/*
 * Picks the next write's length: everything, one byte, or a seeded random draw cut to what waits,
 * so a draw of 9 with 4 waiting gives 4.
 */
#include "delivery_cutter.h"

#include <algorithm>

namespace kolvane {

DeliveryCutter::DeliveryCutter(Delivery delivery, quint32 seed)
    : delivery_(delivery), random_(seed) {}

qsizetype DeliveryCutter::nextPiece(qsizetype waiting) {
    switch (delivery_) {
    case Delivery::Whole:
        return waiting;
    case Delivery::Byte:
        return 1;
    case Delivery::Random: {
        std::uniform_int_distribution<qsizetype> length(1, longestRandomPiece);
        return std::min(length(random_), waiting);
    }
    }
    return waiting;
}

} // namespace kolvane
