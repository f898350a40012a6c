#pragma once

namespace kolvane::pictures {

// The pixel-art pictures: the XPM files in ui/resources, compiled in. Read
// from memory, a picture needs no image format plugin, and no plugin folder
// is searched while the window is built.
extern const char* const* const kKolvane;
extern const char* const* const kTelephone;
extern const char* const* const kCross;
extern const char* const* const kHand;

} // namespace kolvane::pictures
