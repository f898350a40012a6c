#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>

namespace kolvane {

// An icon for a pixel-art picture, enlarged pixel by pixel, never smoothed.
//
// picture is one of the pictures compiled in (pictures::kCross). The icon
// holds it at 1, 1.5, 2 and 3 times its size and, when given, at shown: the
// device pixels a control draws it in.
//
// The picture's black lines can be drawn in another colour (the button
// text colour of a dark theme): every black pixel takes ink.
QIcon pixelArtIcon(const char* const picture[], const QColor& ink = Qt::black, QSize shown = {});

} // namespace kolvane
