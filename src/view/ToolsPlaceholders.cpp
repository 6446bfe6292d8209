// Stand-ins for what the tool state machine hands on to features that come later: the
// transform operations with their previews, and Modify. Each feature replaces its part of
// this file with its own.

#include "view/CMyView.h"

namespace korva {

// Move, Rotate and the mirror line: the clicks complete nothing yet.
void CMyView::translateAll(Point, Point) {}
void CMyView::rotatePattern(Point) {}
void CMyView::mirrorAboutLine(Point, Point) {}
void CMyView::drawMovePreview(Point, bool) {}
void CMyView::drawRotatePreview(Point, bool) {}

// Modify: the mouse does nothing while it is on.
void CMyView::modifyLeftButtonDown(Point, KeyFlags) {}
void CMyView::modifyMouseMove(Point, KeyFlags) {}
void CMyView::modifyRightButtonDown(Point, KeyFlags) {}

} // namespace korva
