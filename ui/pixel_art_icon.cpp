#include "pixel_art_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

class PixelArtIconEngine : public QIconEngine {
public:
    explicit PixelArtIconEngine(QList<QImage> pictures) : pictures_(std::move(pictures)) {}

    QIconEngine* clone() const override { return new PixelArtIconEngine(pictures_); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const QImage& picture : pictures_) {
            sizes.append(picture.size());
        }
        return sizes;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(
            pictureFor(size).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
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
    // The largest picture that fits the size, or the smallest of all.
    const QImage& pictureFor(const QSize& size) const {
        const QImage* chosen = &pictures_.first();
        for (const QImage& picture : pictures_) {
            if (picture.width() <= size.width() && picture.height() <= size.height() &&
                picture.width() > chosen->width()) {
                chosen = &picture;
            }
        }
        return *chosen;
    }

    QList<QImage> pictures_;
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
    QList<QImage> pictures;
    for (const char* suffix : {"", "@2x", "@3x"}) {
        const QImage picture(name + QLatin1String(suffix) + QLatin1String(".xpm"));
        if (!picture.isNull()) {
            pictures.append(inked(picture, ink));
        }
    }
    if (pictures.isEmpty()) {
        return {};
    }
    return QIcon(new PixelArtIconEngine(std::move(pictures)));
}
