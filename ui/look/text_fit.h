#pragma once

class QWidget;

namespace kolvane {

// The windows were laid out for MS PGothic; the face that stands in for it
// can be wider. Each label and check box of window that cannot show its
// whole text is widened to the room its text needs (labels also grow to the
// height of their line where there is room below), as the original's
// self-sizing labels would.
//
// A control widens to the right, unless that would cover another control or
// bring it nearer to the window's right edge than any control was drawn; it
// then widens to the left, keeping its right edge. Nothing is ever narrowed,
// and no other control moves. A window not yet visible is fitted when it is
// first shown, before it reaches the screen.
void fitControlsToText(QWidget& window);

} // namespace kolvane
