#include "pixel_art_icon.h"

#include <QImage>
#include <QList>
#include <QPixmap>

namespace kolvane {

namespace {

// The picture stays indexed, its black entry recoloured: an indexed picture
// is enlarged pixel by pixel without a painter, which for the 96-pixel icon
// would start two worker threads.
QImage inked(QImage picture, const QColor& ink) {
    const int black = picture.colorTable().indexOf(qRgb(0, 0, 0));
    if (black >= 0) {
        picture.setColor(black, ink.rgb());
    }
    return picture;
}

} // namespace

QIcon pixelArtIcon(const char* const picture[], const QColor& ink, QSize shown) {
    const QImage image = inked(QImage(picture), ink);
    // QIcon smooths a size it lacks: it gets every size it will be asked
    // for, each enlarged pixel by pixel. A window manager picks among the
    // multiples; a control asks for its own size on its screen.
    QList<QSize> sizes = {image.size(), image.size() * 1.5, image.size() * 2, image.size() * 3};
    // At the usual scales the control's size is one of those already.
    if (!shown.isEmpty() && !sizes.contains(shown)) {
        sizes.append(shown);
    }
    QIcon icon;
    for (const QSize size : sizes) {
        icon.addPixmap(
            QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    return icon;
}

} // namespace kolvane
