#pragma once
// The selection of a pattern window: which elements the edit operations (copy, cut, delete,
// the transforms, replace) work on. It picks elements under a click in the Select tool,
// selects and deselects all, clears the Ctrl picks on Escape, and chooses the window's
// context menu. The marks themselves are the elements' states in the document (2 selected,
// 1 normal); this feature owns `selectionFlag` and `selectionList`. It changes no geometry
// and records nothing: the document is not marked modified by a selection.

#include "context/ViewContext.h"
#include "resources/CommandId.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korva {

struct SelectionState {
    // 1 while a pick or Select All has selected something.
    std::int32_t selectionFlag = 0;
    // The Lines picked with Ctrl, by element id (after Select All: every live element). Ids
    // rather than list indexes: an index goes stale as soon as an entry is inserted or
    // removed before it, an id names the same element for as long as it exists.
    std::vector<std::int32_t> selectionList;
};

class SelectionFeature {
  public:
    explicit SelectionFeature(ViewContext& context) : ctx(context) {}
    SelectionFeature(const SelectionFeature&) = delete;
    SelectionFeature& operator=(const SelectionFeature&) = delete;

    const SelectionState& state() const { return selection; }
    bool active() const { return selection.selectionFlag == 1; }

    // Select All (57642): enabled while the pattern has entries.
    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;

    void selectAll();
    // Every live element back to normal, when something is selected; the window repaints
    // in any case.
    void deselectAll();

  private:
    ViewContext& ctx;
    SelectionState selection;
};

} // namespace korva
