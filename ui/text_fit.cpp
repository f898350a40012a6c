#include "text_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

void widen(QWidget& control, bool alsoHeight) {
    const QSize needed = control.sizeHint();
    const int width = std::max(control.width(), needed.width());
    const int height = alsoHeight ? std::max(control.height(), needed.height()) : control.height();
    control.resize(width, height);
}

} // namespace

void fitControlsToText(QWidget& window) {
    // sizeHint reads the font, which a style sheet sets only when polished.
    const auto labels = window.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        label->ensurePolished();
        widen(*label, true);
    }
    const auto checkBoxes = window.findChildren<QCheckBox*>();
    for (QCheckBox* checkBox : checkBoxes) {
        checkBox->ensurePolished();
        widen(*checkBox, false);
    }
}
