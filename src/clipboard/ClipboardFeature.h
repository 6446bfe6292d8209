#pragma once
// Copy, Cut, Paste and Delete of a pattern window. The clipboard itself is the document's
// (copies of elements, never the elements), as are the operations on the list; this feature
// runs the four commands and their update handlers, keeps `pasteAvailable`, and keeps the
// path's ends, the tools and the selection in step with what the operations changed. The
// system clipboard of the platform is not used.

#include "context/Roles.h"
#include "context/ViewContext.h"
#include "resources/CommandId.h"

#include <optional>

namespace korva {

struct ClipboardState {
    // A Copy or Cut has put something into the clipboard; it stays set.
    bool pasteAvailable = false;
};

class ClipboardFeature {
  public:
    ClipboardFeature(ViewContext& context, SelectionRole& selectionRole, ModifyRole& modifyRole,
                     ChainRole& chainRole, ModeRole& modeRole)
        : ctx(context), selection(selectionRole), modify(modifyRole), chain(chainRole), modes(modeRole) {}
    ClipboardFeature(const ClipboardFeature&) = delete;
    ClipboardFeature& operator=(const ClipboardFeature&) = delete;

    const ClipboardState& state() const { return clip; }

    bool onCommand(CommandId id);
    // Copy, Cut and Delete act on a selection, Paste on what was copied; none of them while
    // Modify is on.
    std::optional<ViewCommandState> commandState(CommandId id) const;

    void copy();
    void cut();
    void paste();
    void deleteSelection();

  private:
    // The path's ends and the next element's chain after elements left it or came into it.
    void followPattern();

    ViewContext& ctx;
    SelectionRole& selection;
    ModifyRole& modify;
    ChainRole& chain;
    ModeRole& modes;
    ClipboardState clip;
};

} // namespace korva
