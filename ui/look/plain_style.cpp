#include "plain_style.h"

#include "contrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QStyleOption>

namespace kolvane {

namespace {

QColor focusColour(const QPalette& palette) {
    // An unfocused frame is drawn in a shade between the window's colour and
    // the palette's dark one: a line that stands out from both stands out
    // from the frame.
    return contrast::readableShadeOnAll(
        palette.color(QPalette::Highlight),
        {palette.color(QPalette::Window), palette.color(QPalette::Dark)},
        contrast::kGraphicsMinimum);
}

// Four strips a pixel wide, filled rather than stroked: at a scale factor
// such as 1.5, a stroked line can fall between device pixels and blur.
void drawLineRound(QPainter& painter, const QRect& area, const QColor& colour) {
    painter.fillRect(area.x(), area.y(), area.width(), 1, colour);
    painter.fillRect(area.x(), area.bottom(), area.width(), 1, colour);
    painter.fillRect(area.x(), area.y(), 1, area.height(), colour);
    painter.fillRect(area.right(), area.y(), 1, area.height(), colour);
}

} // namespace

// Built on a style of the application's kind, not on the application's
// style object itself, which the application deletes when given this one.
PlainStyle::PlainStyle() : QProxyStyle(QApplication::style()->name()) {}

int PlainStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == SH_LineEdit_PasswordCharacter) {
        return u'*';
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void PlainStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    ringFocus(*option, *painter, widget);
}

void PlainStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    ringFocus(*option, *painter, widget);
}

void PlainStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    ringFocus(*option, *painter, widget);
}

// Once the control's whole face is drawn, on the control itself (not into a
// cached picture of one of its parts), the line goes over its edge.
void PlainStyle::ringFocus(const QStyleOption& option, QPainter& painter,
                           const QWidget* widget) const {
    if (widget == nullptr || !widget->hasFocus() || painter.device() != widget ||
        option.rect != widget->rect()) {
        return;
    }
    QRect area = option.rect;
    if (qobject_cast<const QCheckBox*>(widget) != nullptr) {
        area = proxy()->subElementRect(SE_CheckBoxFocusRect, &option, widget);
    }
    drawLineRound(painter, area, focusColour(option.palette));
}

} // namespace kolvane
