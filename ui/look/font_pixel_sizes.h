#pragma once

class QWidget;

namespace kolvane {

// The windows' texts were drawn in pixel sizes, which a .ui file cannot
// give (its fonts are in points). Each control that sets a size carries it
// as its "fontPixelSize" property; family, weight and slant are its font in
// the .ui file, passed on to the controls inside it as usual.
//
// Call it once the window's controls are built; it sets the fonts of the
// window and of the controls that carry a size.
void applyFontPixelSizes(QWidget& window);

} // namespace kolvane
