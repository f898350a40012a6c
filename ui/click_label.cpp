#include "click_label.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

namespace kolvane {

namespace {

// Qt shows a label as static text that nothing can press; this one is a
// link, pressed as a click.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel& label)
        : QAccessibleWidget(&label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        const QString own = QAccessibleWidget::text(kind);
        // A name the base class finds comes first; the label's visible text stands in only when
        // there is none.
        if (kind == QAccessible::Name && own.isEmpty()) {
            return static_cast<const ClickLabel*>(widget())->text();
        }
        return own;
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            emit static_cast<ClickLabel*>(widget())->clicked();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* clickLabelAccessible(const QString& className, QObject* object) {
    if (object != nullptr && className == QLatin1String(ClickLabel::staticMetaObject.className())) {
        return new ClickLabelAccessible(*static_cast<ClickLabel*>(object));
    }
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    // Qt installs a factory once, however often it is asked.
    QAccessible::installFactory(clickLabelAccessible);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label before release is no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared on every release, so another release without a new press reports nothing.
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // The signal goes out last: the base class has finished with the event, and no member is
    // touched after the slots have run.
    if (click) {
        emit clicked();
    }
}

} // namespace kolvane
