#include "pixel_art_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace kolvane {

namespace {

// Draws one small picture at any size by repeating its pixels, so that it
// is never smoothed.
class PixelArtIconEngine : public QIconEngine {
public:
    explicit PixelArtIconEngine(QImage picture) : picture_(std::move(picture)) {}

    QIconEngine* clone() const override { return new PixelArtIconEngine(picture_); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    // Whole multiples, so that a window manager asking for the icon's sizes
    // gets crisp pictures for scaled screens too.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {picture_.size(), picture_.size() * 2, picture_.size() * 3};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(
            picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatioF();
        QPixmap shown = pixmap(rect.size() * scale, mode, state);
        shown.setDevicePixelRatio(scale);
        painter->drawPixmap(rect.topLeft(), shown);
    }

private:
    QImage picture_;
};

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

QIcon pixelArtIcon(const QString& name, const QColor& ink) {
    // Named as what it is, the picture is read without every image format
    // plugin being loaded to guess its format.
    QImageReader reader(name + QLatin1String(".xpm"), "xpm");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return {};
    }
    return QIcon(new PixelArtIconEngine(inked(picture, ink)));
}

} // namespace kolvane
