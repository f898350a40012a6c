#include "text_fit.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace kolvane {

namespace {

// The narrowest margin the windows were drawn with: right of the open hand.
constexpr int kRightMargin = 3;

bool freeFor(const QRect& wanted, const QWidget& control, const QWidget& window) {
    const QWidget& area = *control.parentWidget();
    const QRect inWindow(area.mapTo(&window, wanted.topLeft()), wanted.size());
    if (inWindow.left() < 0 || inWindow.x() + inWindow.width() > window.width() - kRightMargin) {
        return false;
    }
    const auto siblings = area.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return std::none_of(siblings.begin(), siblings.end(), [&](const QWidget* sibling) {
        return sibling != &control && !sibling->isWindow() && !sibling->isHidden() &&
               sibling->geometry().intersects(wanted);
    });
}

// The places a control may take, best first: grown to the right, then to
// the left; with the height its line needs, then with the one it was drawn
// with.
QList<QRect> placesFor(const QWidget& control, const QSize& size) {
    QList<QRect> places;
    for (const int height : {size.height(), control.height()}) {
        const QRect rightwards(control.pos(), QSize(size.width(), height));
        QRect leftwards = rightwards;
        leftwards.moveRight(control.geometry().right());
        places << rightwards << leftwards;
    }
    return places;
}

void widen(QWidget& control, bool alsoHeight, const QWidget& window) {
    const QSize needed = control.sizeHint();
    const QSize size(std::max(control.width(), needed.width()),
                     alsoHeight ? std::max(control.height(), needed.height()) : control.height());
    if (size == control.size()) {
        return;
    }
    const QList<QRect> places = placesFor(control, size);
    const auto free = std::find_if(places.begin(), places.end(), [&](const QRect& place) {
        return freeFor(place, control, window);
    });
    control.setGeometry(free != places.end() ? *free : places.at(2));
}

void fitNow(QWidget& window) {
    // sizeHint reads the font, which the style may still change when it
    // polishes the control.
    const auto labels = window.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        label->ensurePolished();
        widen(*label, true, window);
    }
    const auto checkBoxes = window.findChildren<QCheckBox*>();
    for (QCheckBox* checkBox : checkBoxes) {
        checkBox->ensurePolished();
        widen(*checkBox, false, window);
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

} // namespace kolvane
