#include "view/CMyView.h"

namespace korva {

// Placeholder until the fills land.
bool CMyView::onFillCommand(int) { return false; }
std::optional<ViewCommandState> CMyView::fillCommandState(int) const { return std::nullopt; }

} // namespace korva
