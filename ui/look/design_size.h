#pragma once

#include <QSize>
#include <QtGlobal>

class QWidget;

namespace kolvane {

// The windows were drawn in pixels, for 9-point text on a 96 dpi screen
// (12 pixels), with fixed places for their controls.
//
// Each control that sets a text size carries it as its "fontPixelSize"
// property, which a .ui file cannot give (its fonts are in points); family,
// weight and slant are its font in the .ui file, passed on to the controls
// inside it as usual.

// How many times larger than the design's text the desktop's font is; 1
// when it is not larger.
qreal desktopFontScale();

// The most of the screen a window may take: four fifths of its free area.
// The rest is for the window's title bar and, on Wayland, where the free
// area is the whole screen, for the desktop's panels; neither is known
// before the window is shown. On a laptop's 1280 x 800 screen at 200 %,
// GNOME's top bar and a title bar take about a sixth of the height.
QSize roomForWindow(const QWidget& window);

// Gives the window's controls their drawn text sizes. When the desktop's
// font is larger than the design's, the whole design grows with it: text
// sizes, the places and sizes of the controls placed by hand, picture sizes
// and the window's own size, so that nothing comes to overlap; but never
// beyond the window's room on the screen.
//
// Call it once the window's controls are built, before anything measures
// or anchors them.
void applyDesignSize(QWidget& window);

} // namespace kolvane
