#include "text_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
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
    // A layout sizes its own controls (the status bar's labels).
    const auto placedByHand = [](const QWidget& control) {
        return control.parentWidget()->layout() == nullptr;
    };
    const auto labels = window.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (placedByHand(*label)) {
            widenToSizeHint(*label, label->alignment() & Qt::AlignRight);
        }
    }
    const auto checkBoxes = window.findChildren<QCheckBox*>();
    for (QCheckBox* checkBox : checkBoxes) {
        if (placedByHand(*checkBox)) {
            widenToSizeHint(*checkBox, false);
        }
    }
}

} // namespace kolvane
