#pragma once
// Undo and redo of a pattern window. There is no history stack: an Undo hides the last drawn
// element or takes back the last recorded operation on the document's own list, and a Redo
// shows or applies again the first thing still undone. This feature runs the two commands
// and their update handlers, draws what they change at once, keeps the path's ends and the
// tools in step with it, and owns `redoAvailable`. The walks and the records' inverses are the
// document's; the next change to the pattern ends what could be redone, also the document's.

#include "context/Roles.h"
#include "context/ViewContext.h"
#include "resources/CommandId.h"

#include <optional>

namespace korva {

struct EditState {
    // An Undo took something back that a Redo may bring again.
    bool redoAvailable = false;
};

class EditFeature {
  public:
    EditFeature(ViewContext& context, ModeRole& modeRole, ChainRole& chainRole, ModifyRole& modifyRole)
        : ctx(context), modes(modeRole), chain(chainRole), modify(modifyRole) {}
    EditFeature(const EditFeature&) = delete;
    EditFeature& operator=(const EditFeature&) = delete;

    const EditState& state() const { return edit; }

    bool onCommand(CommandId id);
    // Undo is offered while the pattern holds anything; Redo while an Undo has left something
    // that no change has discarded since. Neither while Modify has a drag or a re-route under
    // way, and then they do nothing when called.
    std::optional<ViewCommandState> commandState(CommandId id) const;

    void undo();
    void redo();

  private:
    // After a walk: the path ends where the pattern now ends and the tools go on from there.
    void show(const CMyDoc::UndoStep& step, RasterMode mode, std::int32_t direction);
    void followPath(std::optional<Point> modelEnd);
    // The window area the element covered, or the whole window for the single-head machine,
    // whose paint depends on more than the element.
    void repaintAround(const PatternElement& element);

    ViewContext& ctx;
    ModeRole& modes;
    ChainRole& chain;
    ModifyRole& modify;
    EditState edit;
};

} // namespace korva
