#include "view/CMyView.h"

namespace korva {

// Snapping plugs in here: every caller already passes its point through, so the snap rule
// replaces this body and nothing else. Until then a point stays where the mouse put it.
void CMyView::snapPoint(Point& point) const { (void)point; }

} // namespace korva
