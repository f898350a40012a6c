/*
 * Walks the listing line by line with a page counter beside it; takeLine() checks no bounds, so
 * callers must ask atEnd() first.
 */
#include "listing_pager.h"

namespace kolvane {

ListingPager::ListingPager(QByteArrayList lines, int pageLines)
    : lines_(std::move(lines)), pageLines_(pageLines) {}

void ListingPager::restart() {
    next_ = 0;
    pageShown_ = 0;
}

bool ListingPager::pageFull() const {
    return pageLines_ > 0 && pageShown_ >= pageLines_ && !atEnd();
}

QByteArray ListingPager::takeLine() {
    ++pageShown_;
    return lines_[next_++];
}

} // namespace kolvane
