#include "readable_colours.h"

#include "contrast.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <initializer_list>

namespace kolvane {

namespace {

constexpr QPalette::ColorGroup kReadGroups[] = {QPalette::Active, QPalette::Inactive};

// designed, or the nearest shade of it that reads on each background.
QColor readableOnAll(const QColor& designed, std::initializer_list<QColor> backgrounds) {
    return contrast::readableShadeOnAll(designed, backgrounds, contrast::kTextAim);
}

QPalette withReadableSelection(QPalette palette) {
    for (const QPalette::ColorGroup group : kReadGroups) {
        const QColor selected = palette.color(group, QPalette::HighlightedText);
        palette.setColor(group, QPalette::Highlight,
                         readableOnAll(palette.color(group, QPalette::Highlight), {selected}));
    }
    return palette;
}

void paintTextsIn(QPalette& palette, const QColor& designed) {
    for (const QPalette::ColorGroup group : kReadGroups) {
        const QColor window = palette.color(group, QPalette::Window);
        const QColor base = palette.color(group, QPalette::Base);
        palette.setColor(group, QPalette::WindowText, readableOnAll(designed, {window}));
        // Text is painted on the base colour in fields, but an open list
        // may be painted on the window's.
        palette.setColor(group, QPalette::Text, readableOnAll(designed, {base, window}));
        // Styles shade a button's face from the button colour towards the
        // palette's light one.
        palette.setColor(group, QPalette::ButtonText,
                         readableOnAll(designed, {palette.color(group, QPalette::Light),
                                                  palette.color(group, QPalette::Button)}));
    }
}

// The fixed colour of the control that widget is or belongs to, if any.
QVariant designedColourOf(const QWidget& widget, const QWidget& window) {
    for (const QWidget* inside = &widget; inside != nullptr && inside != &window;
         inside = inside->parentWidget()) {
        const QVariant colour = inside->property("designedColour");
        if (colour.isValid()) {
            return colour;
        }
    }
    return {};
}

} // namespace

void applyReadableColours(QWidget& window) {
    const QPalette base = withReadableSelection(window.palette());
    const auto widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // Other windows (the About window) see to themselves; a popup, such
        // as an open drop-down list, belongs to its control.
        const QWidget* own = widget->window();
        if (own != &window && own->windowType() != Qt::Popup) {
            continue;
        }
        QPalette palette = base;
        const QVariant designed = designedColourOf(*widget, window);
        if (designed.isValid()) {
            paintTextsIn(palette, designed.value<QColor>());
        }
        widget->setPalette(palette);
    }
}

} // namespace kolvane
