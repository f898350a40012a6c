#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace kolvane {

// Keeps a widget at the distances it has now from edges of an enclosing area
// while the area is resized. Its top and height stay: a drop-down list has
// one height whatever the window's.
class EdgeAnchor : public QObject {
public:
    enum class Mode {
        // Left and right distances kept: the widget widens with the area.
        Stretch,
        // Right distance and width kept: the widget moves with the right edge.
        FollowRight,
    };

    // area is one of child's ancestors.
    EdgeAnchor(QWidget& child, QWidget& area, Mode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget& child_;
    QWidget& area_;
    Mode mode_;
    QPoint topLeft_; // in the area
    int rightDistance_ = 0;
};

} // namespace kolvane
