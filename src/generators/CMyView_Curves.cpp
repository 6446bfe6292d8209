#include "view/CMyView.h"

namespace korva {

// Placeholder until the wave and arch runs land.
bool CMyView::onCurveCommand(int) { return false; }
std::optional<ViewCommandState> CMyView::curveCommandState(int) const { return std::nullopt; }

} // namespace korva
