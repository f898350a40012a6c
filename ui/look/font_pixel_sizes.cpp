#include "font_pixel_sizes.h"

#include <QFont>
#include <QList>
#include <QVariant>
#include <QWidget>

namespace kolvane {

void applyFontPixelSizes(QWidget& window) {
    // Outer controls first, so that an inner one starts from what it inherits.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        const QVariant size = widget->property("fontPixelSize");
        if (!size.isValid()) {
            continue;
        }
        QFont font = widget->font();
        font.setPixelSize(size.toInt());
        widget->setFont(font);
    }
}

} // namespace kolvane
