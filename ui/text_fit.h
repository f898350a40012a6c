#pragma once

class QWidget;

// The windows were laid out for MS PGothic; the face that stands in for it
// can be wider. Each label and check box of window that cannot show its
// whole text is widened, in place, to the room its text needs (labels also
// grow to the height of their line), as the original's self-sizing labels
// would. Nothing is ever narrowed, and nothing else moves. A window not yet
// visible is fitted when it is first shown, before it reaches the screen.
void fitControlsToText(QWidget& window);
