#include "star_password_style.h"

#include <QApplication>

namespace kolvane {

// Built on a style of the application's kind, not on the application's
// style object itself, which the application owns.
StarPasswordStyle::StarPasswordStyle() : QProxyStyle(QApplication::style()->name()) {}

int StarPasswordStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == SH_LineEdit_PasswordCharacter) {
        return u'*';
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace kolvane
