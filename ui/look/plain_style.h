#pragma once

#include <QProxyStyle>

namespace kolvane {

// The application's style with two changes the windows were drawn with.
//
// A password field hides each character behind an asterisk, not the
// platform's dot.
//
// Styles mark focus only after the Tab key has moved it, and their marks can
// be faint: Fusion's frame stands out from an unfocused one by 2:1 in a dark
// theme, and its check box mark is fainter still. So a focused control is
// also ringed with a plain line, however the focus came: round the control,
// or round a check box's text. The line is the selection colour in a shade
// that stands out by 3:1 from the window's background and from an unfocused
// frame.
//
// Install it once, for the whole application, after its style is chosen.
class PlainStyle : public QProxyStyle {
public:
    PlainStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    void ringFocus(const QStyleOption& option, QPainter& painter, const QWidget* widget) const;
};

} // namespace kolvane
