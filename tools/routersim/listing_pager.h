#pragma once

#include <QByteArrayList>

namespace kolvane {

// Where the console stands in the listing it is printing: the next line,
// and how many lines the current page already shows.
class ListingPager {
public:
    // pageLines 0: one page, however long the listing is.
    ListingPager(QByteArrayList lines, int pageLines);

    void restart();
    void startPage() { pageShown_ = 0; }

    bool atEnd() const { return next_ >= lines_.size(); }
    // The page is full while lines remain: time for the pager prompt.
    bool pageFull() const;
    QByteArray takeLine();
    int linesShown() const { return int(next_); }

private:
    QByteArrayList lines_;
    int pageLines_ = 0;
    qsizetype next_ = 0;
    int pageShown_ = 0;
};

} // namespace kolvane
