#pragma once

#include <QAccessibleWidget>

namespace kolvane {

// Kolvane's own accessible interfaces, one per widget class: Qt asks the
// factory for every object, and this one answers for Widget alone. Called
// from Widget's constructor; the factory is installed once.
template <typename Widget, typename Accessible>
void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                if (object != nullptr &&
                    className == QLatin1String(Widget::staticMetaObject.className())) {
                    return new Accessible(*static_cast<Widget*>(object));
                }
                return nullptr;
            });
        return true;
    }();
    Q_UNUSED(installed);
}

// A widget whose text a screen reader reads through the text interface.
class AccessibleTextWidget : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // No text attributes: the same plain text throughout.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
};

} // namespace kolvane
