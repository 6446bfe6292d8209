#include "view/CMyView.h"

namespace korva {

// Where the keyboard hands over to features that are not in this window yet: the background
// image (scaled with Ctrl+Up and Ctrl+Down, mirrored with Ctrl+Left and Ctrl+Right) and the
// Ctrl picks of the selection. With no image and no picks there is nothing to change, so the
// keys do nothing for now; the image and selection code give these their bodies.

void CMyView::scaleBackgroundImage(double factor) { (void)factor; }

void CMyView::toggleBackgroundMirror(int mirror) { (void)mirror; }

void CMyView::clearPicksOnEscape() {}

} // namespace korva
