#include "clipboard/ClipboardFeature.h"

#include "resources/MessageStrings.h"
#include "settings/ColourSettings.h"

namespace korva {

bool ClipboardFeature::onCommand(CommandId id) {
    // A shortcut can arrive before the menus have caught up with a change of state (Modify
    // switched on, the selection gone): a command that is not offered does nothing.
    if (const std::optional<ViewCommandState> state = commandState(id); state && !state->enabled) return true;
    switch (id) {
    case CommandId::EditCopy: copy(); return true;
    case CommandId::EditCut: cut(); return true;
    case CommandId::EditPaste: paste(); return true;
    case CommandId::EditDelete: deleteSelection(); return true;
    default: return false;
    }
}

std::optional<ViewCommandState> ClipboardFeature::commandState(CommandId id) const {
    switch (id) {
    case CommandId::EditCopy:
    case CommandId::EditCut:
    case CommandId::EditDelete:
        return ViewCommandState{selection.selectionActive() && !modify.modifyActive(), false};
    case CommandId::EditPaste: return ViewCommandState{clip.pasteAvailable && !modify.modifyActive(), false};
    default: return std::nullopt;
    }
}

void ClipboardFeature::copy() {
    CMyDoc& doc = ctx.document();
    doc.copySelection();
    if (!doc.clipboard().empty()) clip.pasteAvailable = true;
    selection.clearSelection();
    ctx.host().invalidate(true);
}

void ClipboardFeature::cut() {
    CMyDoc& doc = ctx.document();
    // A tool under way ends as the right button ends it, keeping the chain.
    modes.endToolKeepingChain();
    modes.beginOperation(ToolMode::CutInProgress);
    doc.cutSelection();
    if (!doc.clipboard().empty()) clip.pasteAvailable = true;
    selection.clearSelection();
    // Cut is done: the window is back in Select, where the next click picks.
    modes.endOperation();
    followPattern();
    ctx.host().invalidate(true);
}

void ClipboardFeature::paste() {
    CMyDoc& doc = ctx.document();
    if (doc.clipboard().empty()) return;
    // The pen of the tool in force, taken before the Paste's own mode replaces it.
    const Pen pen = chain.currentToolPen();
    modes.endToolKeepingChain();
    modes.beginOperation(ToolMode::PasteInProgress);
    // The first pane names the Paste while it places its elements, and no longer.
    ctx.host().setPaneText(0, ctx.host().loadString(MessageString::PastePrompt));

    // The copies chain from the path's end in model units. The current point is a view
    // point; when it is the mapped end of the last element, that end is taken as it stands,
    // since mapping it back can miss it by a unit at some zooms.
    const ViewMapping map = ctx.mapping();
    PathState& path = ctx.path();
    const std::optional<Point> lastEnd = doc.lastLiveEnd();
    const bool hadLive = lastEnd.has_value();
    std::optional<Point> from;
    if (path.currentPointSet())
        from = lastEnd && map.toView(*lastEnd) == path.currentPoint() ? *lastEnd
                                                                      : map.toModel(path.currentPoint());
    else
        from = lastEnd;

    const ColourSettings& palette = colours();
    const CMyDoc::PastePens pens{pen.width, static_cast<std::int32_t>(pen.style), pen.colour, palette.Crline,
                                 palette.Crstep};
    const CMyDoc::PasteResult result = doc.paste(from, pens, modify.rerouteBefore());
    if (result.pasted != 0) {
        if (!hadLive && result.start) path.setStartPoint(map.toView(*result.start));
        const Point end = map.toView(*result.end);
        path.setCurrentPoint(end);
        chain.continueChainFrom(end);
    }
    modes.endOperation();
    ctx.host().setPaneText(0, ctx.host().loadString(MessageString::Ready));
    selection.clearSelection();
    ctx.host().invalidate(true);
}

void ClipboardFeature::deleteSelection() {
    CMyDoc& doc = ctx.document();
    const CMyDoc::DeleteResult result = doc.deleteSelection();
    selection.clearSelection();
    if (result.purged) {
        // Nothing drawn is left: the window starts afresh, as on a new pattern.
        PathState& path = ctx.path();
        path.clearCurrentPoint();
        path.setStartPoint({-1, -1});
        ctx.announce({ViewEvent::Kind::PatternReplaced});
    } else if (result.removed != 0) {
        followPattern();
    }
    ctx.host().invalidate(true);
}

void ClipboardFeature::followPattern() {
    const CMyDoc& doc = ctx.document();
    const ViewMapping map = ctx.mapping();
    PathState& path = ctx.path();
    if (const std::optional<Point> start = doc.firstLiveStart()) path.setStartPoint(map.toView(*start));
    if (const std::optional<Point> end = doc.lastLiveEnd()) {
        path.setCurrentPoint(map.toView(*end));
        chain.restartChainAt(path.currentPoint());
    }
}

} // namespace korva
