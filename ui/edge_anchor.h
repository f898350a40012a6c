#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Keeps a widget at the distances it has now from the left, top and right
// edges of an enclosing area, so that it widens and narrows with the area.
// Its height stays: a drop-down list has one height whatever the window's.
class EdgeAnchor : public QObject {
public:
    // area is one of child's ancestors.
    EdgeAnchor(QWidget& child, QWidget& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget& child_;
    QWidget& area_;
    QPoint topLeft_; // in the area
    int rightDistance_ = 0;
};
