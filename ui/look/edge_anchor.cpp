#include "edge_anchor.h"

#include <QEvent>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace kolvane {

namespace {

QRect rectIn(const QWidget& child, const QWidget& area) {
    return QRect(child.mapTo(&area, QPoint(0, 0)), child.size());
}

} // namespace

EdgeAnchor::EdgeAnchor(QWidget& child, QWidget& area, Mode mode)
    : QObject(&child), child_(child), area_(area), mode_(mode) {
    const QRect placed = rectIn(child, area);
    topLeft_ = placed.topLeft();
    rightDistance_ = area.width() - placed.x() - placed.width();
    area.installEventFilter(this);
}

bool EdgeAnchor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &area_ && event->type() == QEvent::Resize) {
        follow();
    }
    return false;
}

void EdgeAnchor::follow() {
    const int right = area_.width() - rightDistance_;
    QRect placed(topLeft_, child_.size());
    if (mode_ == Mode::Stretch) {
        placed.setWidth(std::max(0, right - topLeft_.x()));
    } else {
        placed.moveLeft(right - placed.width());
    }
    placed.moveTopLeft(child_.parentWidget()->mapFrom(&area_, placed.topLeft()));
    child_.setGeometry(placed);
}

} // namespace kolvane
