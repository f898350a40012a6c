#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace kolvane {

// An icon for pixel-art pictures that stays crisp at every scale factor.
//
// name is a picture in the resources without its extension
// (":/pictures/cross"). At any size the icon draws it enlarged pixel by
// pixel, never smoothed.
//
// The picture's black lines can be drawn in another colour (the button
// text colour of a dark theme): every black pixel takes ink.
QIcon pixelArtIcon(const QString& name, const QColor& ink = Qt::black);

} // namespace kolvane
