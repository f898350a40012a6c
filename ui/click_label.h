#pragma once

#include <QLabel>

namespace kolvane {

// A label that reports a click: the left button pressed and released over
// it. Screen readers see it as a link that can be pressed.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace kolvane
