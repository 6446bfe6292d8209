#include "view/CMyView.h"

namespace korva {

namespace {
constexpr int RulerCommand = 32946;
} // namespace

// The view answers the Ruler command before the main frame does, so the rulers of this
// window follow the view's own toggle and the check mark shows it.
bool CMyView::onRulerCommand(int id) {
    if (id != RulerCommand) return false;
    rulerToggle = rulerToggle ? 0 : 1;
    host.showRulers(rulerToggle != 0);
    return true;
}

std::optional<ViewCommandState> CMyView::rulerCommandState(int id) const {
    if (id != RulerCommand) return std::nullopt;
    return ViewCommandState{true, rulerToggle != 0};
}

} // namespace korva
