#include "design_size.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QList>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kolvane {

namespace {

constexpr qreal kDesignedTextPixels = 12;

int scaled(int length, qreal scale) {
    return int(std::lround(length * scale));
}

QSize scaled(const QSize& size, qreal scale) {
    return {scaled(size.width(), scale), scaled(size.height(), scale)};
}

// Edges are scaled rather than sizes, so that controls that touched still
// touch and never overlap.
QRect scaled(const QRect& place, qreal scale) {
    const QPoint topLeft(scaled(place.left(), scale), scaled(place.top(), scale));
    const QPoint pastEnd(scaled(place.left() + place.width(), scale),
                         scaled(place.top() + place.height(), scale));
    return {topLeft, QSize(pastEnd.x() - topLeft.x(), pastEnd.y() - topLeft.y())};
}

void setTextSizes(QWidget& window, qreal scale) {
    // Outer controls first, so that an inner one starts from what it inherits.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        const QVariant size = widget->property("fontPixelSize");
        if (!size.isValid()) {
            continue;
        }
        QFont font = widget->font();
        font.setPixelSize(scaled(size.toInt(), scale));
        widget->setFont(font);
    }
}

// 0 and "no limit" stay what they are.
int scaledLimit(int limit, qreal scale) {
    return limit == 0 || limit == QWIDGETSIZE_MAX ? limit : scaled(limit, scale);
}

// Limits grow with the sizes they hold: a status bar held to the height of
// 9-point text would cut larger text.
void growLimits(QWidget& widget, qreal scale) {
    const QSize least = widget.minimumSize();
    const QSize most = widget.maximumSize();
    widget.setMinimumSize(scaledLimit(least.width(), scale), scaledLimit(least.height(), scale));
    widget.setMaximumSize(scaledLimit(most.width(), scale), scaledLimit(most.height(), scale));
}

// A control placed by hand is one whose parent lays nothing out; the others
// follow their layouts.
void growControls(QWidget& window, qreal scale) {
    const auto widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QWidget* parent = widget->parentWidget();
        if (widget->isWindow() || parent == nullptr) {
            continue;
        }
        growLimits(*widget, scale);
        if (parent->layout() != nullptr) {
            continue;
        }
        widget->setGeometry(scaled(widget->geometry(), scale));
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setIconSize(scaled(button->iconSize(), scale));
        }
    }
}

void growWindow(QWidget& window, qreal scale) {
    growLimits(window, scale);
    window.resize(scaled(window.size(), scale));
}

} // namespace

qreal desktopFontScale() {
    const QFont desktop = QApplication::font();
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const qreal pixels =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() * dpi / 72 : desktop.pixelSize();
    return std::max<qreal>(1, pixels / kDesignedTextPixels);
}

QSize roomForWindow(const QWidget& window) {
    return window.screen()->availableGeometry().size() * 4 / 5;
}

void applyDesignSize(QWidget& window) {
    // Never beyond the window's room: its own controls would be out of
    // reach.
    const QSize room = roomForWindow(window);
    const qreal scale = std::min({desktopFontScale(),
                                  std::max<qreal>(1, qreal(room.width()) / window.width()),
                                  std::max<qreal>(1, qreal(room.height()) / window.height())});
    setTextSizes(window, scale);
    if (scale > 1) {
        growControls(window, scale);
        growWindow(window, scale);
    }
}

} // namespace kolvane
