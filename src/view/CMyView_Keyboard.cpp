#include "view/CMyView.h"

namespace korva {

// Placeholder until keyboard entry lands.
void CMyView::onKeyDown(int, KeyFlags) {}
void CMyView::onKeyUp(int, KeyFlags) {}
void CMyView::onChar(char32_t) {}

} // namespace korva
