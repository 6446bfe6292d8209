#include "view/CMyView.h"

namespace korva {

// Each feature answers for its own commands; the first that knows an id handles it.
bool CMyView::onCommand(int id) {
    if (fileCommandState(id)) return onFileCommand(id);
    if (gridCommandState(id)) return onGridCommand(id);
    if (rulerCommandState(id)) return onRulerCommand(id);
    return false;
}

std::optional<ViewCommandState> CMyView::commandState(int id) const {
    if (auto state = fileCommandState(id)) return state;
    if (auto state = gridCommandState(id)) return state;
    if (auto state = rulerCommandState(id)) return state;
    return std::nullopt;
}

} // namespace korva
