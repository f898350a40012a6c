#include "readable_colours.h"

#include "contrast.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace kolvane {

namespace {

constexpr QPalette::ColorGroup kReadGroups[] = {QPalette::Active, QPalette::Inactive};

// The selection colour is also the focus colour: styles draw a focused
// control's frame in it (or in a shade of it) where an unfocused one has a
// grey line, in Fusion the window colour darker by 140. The focus must
// stand out from that line, and selected text must read on the selection;
// where the two pull apart, the text wins.
QPalette withReadableSelection(QPalette palette) {
    for (const QPalette::ColorGroup group : kReadGroups) {
        const QColor unfocusedLine = palette.color(group, QPalette::Window).darker(140);
        const QColor focus = contrast::readableShade(palette.color(group, QPalette::Highlight),
                                                     unfocusedLine, contrast::kGraphicsMinimum);
        const QColor selected = palette.color(group, QPalette::HighlightedText);
        palette.setColor(group, QPalette::Highlight, contrast::readableShade(focus, selected));
    }
    return palette;
}

// Styles paint a button's face as a gradient around the button colour:
// Fusion's top is about half as light again. Text on it must read on all
// of it.
QColor readableOnFace(const QColor& designed, const QColor& face) {
    return contrast::readableShade(contrast::readableShade(designed, face.lighter(150)),
                                   face.darker(125));
}

void paintTextsIn(QPalette& palette, const QColor& designed) {
    for (const QPalette::ColorGroup group : kReadGroups) {
        palette.setColor(group, QPalette::WindowText,
                         contrast::readableShade(designed, palette.color(group, QPalette::Window)));
        palette.setColor(group, QPalette::Text,
                         contrast::readableShade(designed, palette.color(group, QPalette::Base)));
        palette.setColor(group, QPalette::ButtonText,
                         readableOnFace(designed, palette.color(group, QPalette::Button)));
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
