#include "text_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace kolvane {

namespace {

void widenToSizeHint(QWidget& control, bool keepRightEdge) {
    // The style may still set the font that the size hint reads.
    control.ensurePolished();
    QRect place = control.geometry();
    const int needed = std::max(place.width(), control.sizeHint().width());
    if (keepRightEdge) {
        place.setLeft(place.right() + 1 - needed);
    } else {
        place.setWidth(needed);
    }
    control.setGeometry(place);
}

} // namespace

void fitControlsToText(QWidget& window) {
    const auto labels = window.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        widenToSizeHint(*label, label->alignment() & Qt::AlignRight);
    }
    const auto checkBoxes = window.findChildren<QCheckBox*>();
    for (QCheckBox* checkBox : checkBoxes) {
        widenToSizeHint(*checkBox, false);
    }
}

} // namespace kolvane
