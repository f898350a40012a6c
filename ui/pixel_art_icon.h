#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// An icon for pixel-art pictures that stays crisp at every scale factor.
//
// name is a picture in the resources without its extension
// (":/pictures/cross"); name.xpm is the picture at its own size, name@2x.xpm
// and name@3x.xpm the same picture at two and three times that size. At any
// other size the icon draws the largest of them that fits, enlarged pixel by
// pixel, never smoothed.
//
// The picture's black lines can be drawn in another colour (the button
// text colour of a dark theme): every black pixel takes ink.
QIcon pixelArtIcon(const QString& name, const QColor& ink = Qt::black);
