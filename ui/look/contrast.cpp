#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace kolvane {

namespace contrast {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ratio(const QColor& first, const QColor& second) {
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

QColor readableShade(const QColor& designed, const QColor& background, double minimum) {
    if (ratio(designed, background) >= minimum) {
        return designed;
    }
    // Lightness moves every channel the same way, so contrast grows step by
    // step towards the end that stands out more from the background.
    const bool darker = ratio(Qt::black, background) >= ratio(Qt::white, background);
    const QColor hsl = designed.toHsl();
    const int step = darker ? -1 : 1;
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += step) {
        const QColor shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
        if (ratio(shade, background) >= minimum) {
            return shade.toRgb();
        }
    }
    return darker ? QColor(Qt::black) : QColor(Qt::white);
}

QColor readableShadeOnAll(const QColor& designed, std::initializer_list<QColor> backgrounds,
                          double minimum) {
    QColor shade = designed;
    for (const QColor& background : backgrounds) {
        shade = readableShade(shade, background, minimum);
    }
    return shade;
}

} // namespace contrast

} // namespace kolvane
