/*
 * Keeps a child at its first offset from an area's top left corner and its first distance from the
 * right edge, so that its width follows the area's.
 */
#include "edge_anchor.h"

#include <QEvent>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace {

QRect rectIn(const QWidget& child, const QWidget& area) {
    return QRect(child.mapTo(&area, QPoint(0, 0)), child.size());
}

} // namespace

EdgeAnchor::EdgeAnchor(QWidget& child, QWidget& area)
    : QObject(&child), child_(child), area_(area) {
    const QRect placed = rectIn(child, area);
    topLeft_ = placed.topLeft();
    rightDistance_ = area.width() - placed.x() - placed.width();
    area.installEventFilter(this);
}

bool EdgeAnchor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &area_ && event->type() == QEvent::Resize) {
        follow();
    }
    // The event is only observed; the area still handles its own resize.
    return false;
}

void EdgeAnchor::follow() {
    // A child at x 10, 300 wide in an area of 400, has a right distance of 90; at 500 it becomes
    // 400 wide, and below 100 it stays at 0.
    const int width = std::max(0, area_.width() - topLeft_.x() - rightDistance_);
    // The stored corner is in the area's coordinates, but setGeometry() expects those of the
    // child's parent, which may be another widget.
    const QPoint topLeft = child_.parentWidget()->mapFrom(&area_, topLeft_);
    child_.setGeometry(QRect(topLeft, QSize(width, child_.height())));
}
