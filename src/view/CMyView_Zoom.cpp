#include "view/CMyView.h"

namespace korva {

// Placeholder until the zoom commands land.
bool CMyView::onZoomCommand(int) { return false; }
std::optional<ViewCommandState> CMyView::zoomCommandState(int) const { return std::nullopt; }

} // namespace korva
