#include "plain_focus.h"

#include "contrast.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace kolvane {

namespace {

// Where the style would put its own mark: round a check box's text, along
// the frame of a text area.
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
            const QPalette& palette = control.palette();
            QPainter painter(&control);
            painter.setPen(contrast::readableShade(palette.color(QPalette::Highlight),
                                                   palette.color(QPalette::Window),
                                                   contrast::kGraphicsMinimum));
            painter.drawRect(markedArea(control).adjusted(0, 0, -1, -1));
        }
        return true;
    }
};

// Raises, each time the window is shown, the flag that Qt raises when the
// Tab key moves focus and lowers when the window is shown; styles draw
// focus only while it is up.
class FocusShownAlways : public QObject {
public:
    explicit FocusShownAlways(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }
};

} // namespace

void showFocusPlainly(QWidget& window) {
    new FocusShownAlways(window);
    const auto controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const bool faintlyMarked = qobject_cast<QCheckBox*>(control) != nullptr ||
                                   qobject_cast<QAbstractScrollArea*>(control) != nullptr;
        if (faintlyMarked && control->window() == &window) {
            new FocusLine(*control);
        }
    }
}

} // namespace kolvane
