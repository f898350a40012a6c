#include "pixel_art_icon.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>

namespace kolvane {

namespace {

QImage inked(QImage picture, const QColor& ink) {
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::replace(row, row + picture.width(), black, ink.rgb());
    }
    return picture;
}

} // namespace

QIcon pixelArtIcon(const char* const picture[], const QColor& ink, QSize shown) {
    const QImage image = inked(QImage(picture), ink);
    // QIcon smooths a size it lacks: it gets every size it will be asked
    // for, each enlarged pixel by pixel. A window manager picks among the
    // multiples; a control asks for its own size on its screen.
    QIcon icon;
    for (const QSize size :
         {image.size(), image.size() * 1.5, image.size() * 2, image.size() * 3, shown}) {
        if (!size.isEmpty()) {
            icon.addPixmap(QPixmap::fromImage(
                image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        }
    }
    return icon;
}

} // namespace kolvane
