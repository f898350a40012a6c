#include "plain_focus.h"

#include "contrast.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace kolvane {

namespace {

// Round a check box's text, as styles mark it; round the whole of any other
// control, over its frame.
QRect markedArea(const QWidget& control) {
    if (const auto* checkBox = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(checkBox);
        option.text = checkBox->text();
        option.icon = checkBox->icon();
        option.iconSize = checkBox->iconSize();
        return checkBox->style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, checkBox);
    }
    return control.rect();
}

QColor focusColour(const QPalette& palette) {
    // Fusion draws an unfocused frame in the window colour darkened by 140.
    const QColor window = palette.color(QPalette::Window);
    return contrast::readableShadeOnAll(palette.color(QPalette::Highlight),
                                        {window, window.darker(140)},
                                        contrast::kGraphicsMinimum);
}

// Four strips a pixel wide, filled rather than stroked: at a scale factor
// such as 1.5, a stroked line can fall between device pixels and blur.
void drawLineRound(QWidget& control, const QRect& area, const QColor& colour) {
    QPainter painter(&control);
    painter.fillRect(area.x(), area.y(), area.width(), 1, colour);
    painter.fillRect(area.x(), area.bottom(), area.width(), 1, colour);
    painter.fillRect(area.x(), area.y(), 1, area.height(), colour);
    painter.fillRect(area.right(), area.y(), 1, area.height(), colour);
}

// Paints the line over a control once the control has painted itself.
class FocusLine : public QObject {
public:
    explicit FocusLine(QWidget& control) : QObject(&control) { control.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        watched->event(event);
        auto& control = *static_cast<QWidget*>(watched);
        if (control.hasFocus()) {
            drawLineRound(control, markedArea(control), focusColour(control.palette()));
        }
        return true;
    }
};

} // namespace

void showFocusPlainly(QWidget& window) {
    const auto controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->focusPolicy() != Qt::NoFocus && control->window() == &window) {
            new FocusLine(*control);
        }
    }
}

} // namespace kolvane
