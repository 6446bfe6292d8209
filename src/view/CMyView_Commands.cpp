/*
 * Routes a command id to the first feature whose state query answers for it, and answers state
 * queries in the same order: tools, curves, fill, zoom, file, grid, rulers. Dispatch and button
 * state therefore always come from the same feature, and an id two features both claim goes to the
 * earlier one.
 */
#include "view/CMyView.h"

namespace korva {

// Each feature answers for its own commands; the first that knows an id handles it.
bool CMyView::onCommand(int id) {
    if (toolCommandState(id)) return onToolCommand(id);
    if (curveCommandState(id)) return onCurveCommand(id);
    if (fillCommandState(id)) return onFillCommand(id);
    if (zoomCommandState(id)) return onZoomCommand(id);
    if (fileCommandState(id)) return onFileCommand(id);
    if (gridCommandState(id)) return onGridCommand(id);
    if (rulerCommandState(id)) return onRulerCommand(id);
    // An id no feature claims is reported as unhandled, so the caller can pass it on.
    return false;
}

std::optional<ViewCommandState> CMyView::commandState(int id) const {
    if (auto state = toolCommandState(id)) return state;
    if (auto state = curveCommandState(id)) return state;
    if (auto state = fillCommandState(id)) return state;
    if (auto state = zoomCommandState(id)) return state;
    if (auto state = fileCommandState(id)) return state;
    if (auto state = gridCommandState(id)) return state;
    if (auto state = rulerCommandState(id)) return state;
    return std::nullopt;
}

} // namespace korva
