#include "pictures.h"

// An XPM file is a C array; Designer, GIMP and the icon build read the same files.
#include "../resources/cross.xpm"
#include "../resources/hand.xpm"
#include "../resources/kolvane.xpm"
#include "../resources/telephone.xpm"

namespace kolvane::pictures {

const char* const* const kKolvane = kolvane_xpm;
const char* const* const kTelephone = telephone_xpm;
const char* const* const kCross = cross_xpm;
const char* const* const kHand = hand_xpm;

} // namespace kolvane::pictures
