#pragma once

#include <QColor>

#include <initializer_list>

namespace kolvane {

// Readability of text as the usual accessibility guidelines measure it.
namespace contrast {

// What normal-sized text needs against its background.
inline constexpr double kTextMinimum = 4.5;
// What the windows' colours aim for: the minimum with a margin, since the
// smoothed strokes of small glyphs never quite reach their colour.
inline constexpr double kTextAim = 6.0;

// What a focus mark or a picture needs against what lies next to it.
inline constexpr double kGraphicsMinimum = 3.0;

// Relative luminance, 0 for black to 1 for white.
double luminance(const QColor& colour);

// From 1 (no contrast) to 21 (black on white); the order does not matter.
double ratio(const QColor& first, const QColor& second);

// designed itself if it reaches minimum against background; otherwise the
// nearest shade of its hue that does, darker on a light background and
// lighter on a dark one.
QColor readableShade(const QColor& designed, const QColor& background,
                     double minimum = kTextMinimum);

// The same against each of backgrounds in turn, for a colour painted on
// several (a gradient's ends, a field and the window around it).
QColor readableShadeOnAll(const QColor& designed, std::initializer_list<QColor> backgrounds,
                          double minimum);

} // namespace contrast

} // namespace kolvane
