#include "view/CMyView.h"

namespace korva {

// Placeholder until the rulers land.
bool CMyView::onRulerCommand(int) { return false; }
std::optional<ViewCommandState> CMyView::rulerCommandState(int) const { return std::nullopt; }

} // namespace korva
