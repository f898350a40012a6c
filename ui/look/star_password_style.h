#pragma once

#include <QProxyStyle>

namespace kolvane {

// The application's style, except that a password field hides each
// character behind an asterisk, as the window was drawn, rather than the
// platform's dot.
class StarPasswordStyle : public QProxyStyle {
public:
    StarPasswordStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

} // namespace kolvane
