#include "edit/EditFeature.h"

#include "model/Geometry.h"
#include "model/MachineSettings.h"

#include <cmath>

namespace korva {

bool EditFeature::onCommand(CommandId id) {
    switch (id) {
    case CommandId::EditUndo: undo(); return true;
    case CommandId::EditRedo: redo(); return true;
    default: return false;
    }
}

std::optional<ViewCommandState> EditFeature::commandState(CommandId id) const {
    const CMyDoc& doc = ctx.document();
    switch (id) {
    // A vertex drag or a re-route waiting for its next click would lose its footing.
    case CommandId::EditUndo: return ViewCommandState{!doc.empty() && !modify.modifyPending(), false};
    // Whatever discarded the undone entries (a drawn element, an operation, an emptied
    // pattern) has left nothing to bring back, whether or not a Redo found that out yet.
    case CommandId::EditRedo:
        return ViewCommandState{
            edit.redoAvailable && doc.undoPending() && !doc.empty() && !modify.modifyPending(), false};
    default: return std::nullopt;
    }
}

void EditFeature::undo() {
    if (modify.modifyPending()) return;
    CMyDoc& doc = ctx.document();
    // The tool in force ends as the right button ends it, keeping the chain: an element under
    // construction, a transform's preview or a pending third point goes.
    modes.endToolKeepingChain();
    edit.redoAvailable = true;
    // Markers of what the Undo takes off the window go in not-xor while it runs.
    modes.beginOperation(ToolMode::UndoInProgress);
    const CMyDoc::UndoStep step = doc.undoLast();
    switch (step.taken) {
    case CMyDoc::UndoStep::Taken::Element:
    case CMyDoc::UndoStep::Taken::Record: show(step, RasterMode::NotXor, -1); break;
    case CMyDoc::UndoStep::Taken::Nothing:
        // Nothing left that could be undone: the hidden remains go, and with them all a Redo
        // could have brought back. The window starts afresh as on a new pattern.
        edit.redoAvailable = false;
        doc.purge();
        ctx.path().clearCurrentPoint();
        ctx.path().setStartPoint({-1, -1});
        modes.endOperation();
        ctx.announce({ViewEvent::Kind::PatternReplaced});
        ctx.host().invalidate(true);
        break;
    }
}

void EditFeature::redo() {
    if (modify.modifyPending()) return;
    CMyDoc& doc = ctx.document();
    modes.endToolKeepingChain();
    modes.beginOperation(ToolMode::RedoInProgress);
    const CMyDoc::UndoStep step = doc.redoFirst();
    switch (step.taken) {
    case CMyDoc::UndoStep::Taken::Element:
    case CMyDoc::UndoStep::Taken::Record: show(step, RasterMode::Copy, 1); break;
    case CMyDoc::UndoStep::Taken::Nothing:
        edit.redoAvailable = false;
        modes.endOperation();
        break;
    }
}

// What an Undo (direction -1, the element taken off in not-xor) or a Redo (+1, drawn in copy
// mode) shows at once: the element itself, or for a recorded move the start point moved with the
// pattern; then the path's end and the repaint.
void EditFeature::show(const CMyDoc::UndoStep& step, RasterMode mode, std::int32_t direction) {
    if (step.taken == CMyDoc::UndoStep::Taken::Element) {
        ctx.drawElement(step.element, mode);
        followPath(step.pathEnd);
        repaintAround(step.element);
        return;
    }
    if (step.record.kind == ElementKind::HistoryMove && ctx.path().hasStartPoint()) {
        const Point moved = ctx.mapping().toView({step.record.values[0], step.record.values[1]});
        const Point start = ctx.path().startPoint();
        // In double: the negated move of a saturated coordinate does not fit an int.
        ctx.path().setStartPoint({saturateToInt32(double(start.x) + direction * double(moved.x)),
                                  saturateToInt32(double(start.y) + direction * double(moved.y))});
    }
    followPath(step.pathEnd);
    ctx.host().invalidate(true);
}

void EditFeature::followPath(std::optional<Point> modelEnd) {
    modes.endOperation();
    PathState& path = ctx.path();
    if (modelEnd) path.setCurrentPoint(ctx.mapping().toView(*modelEnd));
    if (path.currentPointSet()) chain.restartChainAt(path.currentPoint());
}

void EditFeature::repaintAround(const PatternElement& element) {
    ViewHost& host = ctx.host();
    if (ctx.document().settings().machineType == MachineType::SingleHead) {
        host.invalidate(true);
        return;
    }
    const Box box = elementBounds(element);
    const ViewMapping map = ctx.mapping();
    const Point scroll = host.scrollPosition();
    const auto viewOf = [&](double x, double y) {
        return map.toView({saturateToInt32(std::floor(x)), saturateToInt32(std::floor(y))});
    };
    const Point low = viewOf(box.minX, box.minY);
    const Point high = viewOf(std::ceil(box.maxX), std::ceil(box.maxY));
    // Widened by the markers' reach, in client pixels.
    host.invalidateRect({saturatingAdd(saturatingAdd(low.x, -2), -scroll.x),
                         saturatingAdd(saturatingAdd(low.y, -2), -scroll.y),
                         saturatingAdd(saturatingAdd(high.x, 2), -scroll.x),
                         saturatingAdd(saturatingAdd(high.y, 2), -scroll.y)},
                        true);
}

} // namespace korva
