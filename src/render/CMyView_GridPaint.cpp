#include "view/CMyView.h"

namespace korva {

// Placeholder until the grid lands.
void CMyView::drawGrid(DeviceContext&) {}
bool CMyView::onGridCommand(int) { return false; }
std::optional<ViewCommandState> CMyView::gridCommandState(int) const { return std::nullopt; }

} // namespace korva
