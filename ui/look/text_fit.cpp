#include "text_fit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace kolvane {

namespace {

// The narrowest margin the windows were drawn with: right of the open hand.
constexpr int kRightMargin = 3;

// The other controls in the area that holds control.
QList<QWidget*> siblingsOf(const QWidget& control) {
    QList<QWidget*> others;
    const auto siblings =
        control.parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* sibling : siblings) {
        if (sibling != &control && !sibling->isWindow() && !sibling->isHidden()) {
            others.append(sibling);
        }
    }
    return others;
}

// Whether wanted lies inside control's area and keeps the window's margins.
bool withinMargins(const QRect& wanted, const QWidget& control, const QWidget& window) {
    const QWidget& area = *control.parentWidget();
    const QRect inWindow(area.mapTo(&window, wanted.topLeft()), wanted.size());
    return inWindow.left() >= 0 &&
           inWindow.x() + inWindow.width() <= window.width() - kRightMargin &&
           area.rect().contains(wanted);
}

bool freeFor(const QRect& wanted, const QWidget& control, const QWidget& window) {
    const auto others = siblingsOf(control);
    return withinMargins(wanted, control, window) &&
           std::none_of(others.begin(), others.end(),
                        [&](const QWidget* other) { return other->geometry().intersects(wanted); });
}

// The height a label's text needs from its top down: its line, and more
// where a glyph (a parenthesis) reaches deeper than the font's descent.
int textHeight(const QLabel& label) {
    // A label pushed down is measured before its turn to be fitted.
    label.ensurePolished();
    const QFontMetricsF metrics(label.font());
    const double depth = metrics.ascent() + metrics.boundingRect(label.text()).bottom();
    return std::max(label.sizeHint().height(), qCeil(depth));
}

struct Move {
    QWidget* control;
    QRect place;
};

// The moves that free wanted for control: the labels under it make way as
// the lines of a text do for a taller line above them, pushing the labels
// under them in turn. None if a control of another kind or one beside it is
// in the way, or a label would have to leave the window.
std::optional<QList<Move>> wayMadeFor(const QRect& wanted, const QWidget& control,
                                      const QWidget& window) {
    if (!withinMargins(wanted, control, window)) {
        return std::nullopt;
    }
    QList<Move> moves;
    const auto others = siblingsOf(control);
    for (QWidget* other : others) {
        if (!other->geometry().intersects(wanted)) {
            continue;
        }
        const auto* label = qobject_cast<QLabel*>(other);
        if (label == nullptr || label->y() <= control.geometry().bottom()) {
            return std::nullopt;
        }
        // With the height of its own text, so that it has room for it too.
        const QRect pushed(label->x(), wanted.bottom() + 1, label->width(),
                           std::max(label->height(), textHeight(*label)));
        const auto further = wayMadeFor(pushed, *other, window);
        if (!further) {
            return std::nullopt;
        }
        moves << Move{other, pushed} << *further;
    }
    return moves;
}

void makeWay(const QList<Move>& moves) {
    for (const Move& move : moves) {
        // A label pushed by two lines goes below both.
        if (move.place.y() > move.control->y()) {
            move.control->setGeometry(move.place);
        }
    }
}

// The places of size a control may take, best first: grown to the right,
// then to the left.
QList<QRect> placesFor(const QWidget& control, const QSize& size) {
    const QRect rightwards(control.pos(), size);
    QRect leftwards = rightwards;
    leftwards.moveRight(control.geometry().right());
    return {rightwards, leftwards};
}

std::optional<QRect> firstFree(const QList<QRect>& places, const QWidget& control,
                               const QWidget& window) {
    for (const QRect& place : places) {
        if (freeFor(place, control, window)) {
            return place;
        }
    }
    return std::nullopt;
}

// Gives control size in the first place that is free; failing that, makes
// way for it; failing that, keeps the height it was drawn with.
void fit(QWidget& control, const QSize& size, const QWidget& window) {
    if (size == control.size()) {
        return;
    }
    const QList<QRect> whole = placesFor(control, size);
    if (const auto place = firstFree(whole, control, window)) {
        control.setGeometry(*place);
        return;
    }
    for (const QRect& place : whole) {
        if (const auto moves = wayMadeFor(place, control, window)) {
            makeWay(*moves);
            control.setGeometry(place);
            return;
        }
    }
    const QList<QRect> asDrawn = placesFor(control, QSize(size.width(), control.height()));
    control.setGeometry(firstFree(asDrawn, control, window).value_or(asDrawn.front()));
}

// Those of window's controls of type Control that are not in another
// window inside it (the About window is a child of the main window).
template <typename Control> QList<Control*> ownControls(const QWidget& window) {
    QList<Control*> own = window.findChildren<Control*>();
    own.removeIf([&](const Control* control) { return control->window() != &window; });
    return own;
}

void fitNow(QWidget& window) {
    // sizeHint reads the font, which the style may still change when it
    // polishes the control. Labels go from the top down, so that a label
    // pushed down is fitted where it ends up.
    auto labels = ownControls<QLabel>(window);
    std::stable_sort(labels.begin(), labels.end(), [&](const QLabel* above, const QLabel* below) {
        return above->mapTo(&window, QPoint(0, 0)).y() < below->mapTo(&window, QPoint(0, 0)).y();
    });
    for (QLabel* label : labels) {
        label->ensurePolished();
        const QSize size(std::max(label->width(), label->sizeHint().width()),
                         std::max(label->height(), textHeight(*label)));
        fit(*label, size, window);
    }
    const auto checkBoxes = ownControls<QCheckBox>(window);
    for (QCheckBox* checkBox : checkBoxes) {
        checkBox->ensurePolished();
        fit(*checkBox,
            QSize(std::max(checkBox->width(), checkBox->sizeHint().width()), checkBox->height()),
            window);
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
