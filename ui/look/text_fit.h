#pragma once

class QWidget;

namespace kolvane {

// The windows were laid out for MS PGothic; the face that stands in for it
// can be wider, and a translation longer. Each label and check box that the
// window places by hand is widened to its size hint, as the original's
// self-sizing labels were: to the right, or to the left for a label aligned
// right, which keeps its text against the edge it was drawn at. The .ui
// files give the heights and the room to widen into.
void fitControlsToText(QWidget& window);

} // namespace kolvane
