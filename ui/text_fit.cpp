#include "text_fit.h"

#include <QCheckBox>
#include <QEvent>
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

void fitNow(QWidget& window) {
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

// Fits a window's controls when it is first shown, before it reaches the
// screen, and then goes away.
class FitOnFirstShow : public QObject {
public:
    explicit FitOnFirstShow(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            fitNow(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void fitControlsToText(QWidget& window) {
    if (window.isVisible()) {
        fitNow(window);
        return;
    }
    // Measuring text loads its fonts: a window that may never open (the
    // About window) should not cost that at start-up.
    new FitOnFirstShow(window);
}
