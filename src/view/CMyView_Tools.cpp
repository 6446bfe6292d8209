#include "view/CMyView.h"

namespace korva {

// Placeholder until the drawing tools land.
void CMyView::onLeftButtonDown(Point, KeyFlags) {}
void CMyView::onLeftButtonUp(Point, KeyFlags) {}
void CMyView::onRightButtonDown(Point, KeyFlags) {}
bool CMyView::onToolCommand(int) { return false; }
std::optional<ViewCommandState> CMyView::toolCommandState(int) const { return std::nullopt; }

} // namespace korva
