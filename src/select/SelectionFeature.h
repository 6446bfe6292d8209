#pragma once
// The selection of a pattern window: which elements the edit operations (copy, cut, delete,
// the transforms, replace) work on. It picks the elements under a click of the Select tool
// (Ctrl and Shift as the keyboard holds them), selects and deselects all, clears the Ctrl
// picks on Escape, and chooses the window's context menu. The marks themselves are the
// elements' states in the document (2 selected, 1 normal); this feature owns
// `selectionFlag` and `selectionList`. It changes no geometry and records nothing: the
// document is not marked modified by a selection. Modify's vertex marks are not its business.

#include "context/ModeRegistry.h"
#include "context/Roles.h"
#include "context/ViewContext.h"
#include "resources/CommandId.h"
#include "resources/ResourceStructure.h"
#include "select/SelectMode.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korva {

struct SelectionState {
    // 1 while something is selected: set by a pick or Select All, cleared with the last mark.
    std::int32_t selectionFlag = 0;
    // The Lines picked with Ctrl, by element id (after Select All: every live element). Ids
    // rather than list indexes: an index goes stale as soon as an entry is inserted or
    // removed before it, an id names the same element for as long as it exists.
    std::vector<std::int32_t> selectionList;
};

class SelectionFeature final : public SelectionRole, public ViewListener {
  public:
    SelectionFeature(ViewContext& context, ChainRole& chain, KeysRole& keysRole, ImageRole& imageRole,
                     ModeRole& modeRole)
        : ctx(context), heldKeys(keysRole), image(imageRole), modes(modeRole),
          selectMode(context, chain, *this) {}
    SelectionFeature(const SelectionFeature&) = delete;
    SelectionFeature& operator=(const SelectionFeature&) = delete;

    const SelectionState& state() const { return selection; }
    bool active() const { return selection.selectionFlag == 1; }
    // The Select tool, with its command.
    void registerModes(ModeRegistry& registry) { registry.add(selectMode, CommandId::Select); }

    // --- SelectionRole ------------------------------------------------------------------------
    bool selectionActive() const override { return active(); }
    void clearSelection() override { deselectAll(); }
    void pickAt(Point click) override { pick(click); }
    // A new pattern: nothing of it is selected.
    void onViewEvent(const ViewEvent& event) override {
        if (event.kind == ViewEvent::Kind::PatternReplaced) forget();
    }

    // Select All (57642): enabled while the pattern has entries.
    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;

    void selectAll();
    // Every live element back to normal, when something is selected; the window repaints
    // in any case.
    void deselectAll();

    // A new pattern in the window (a file read, the pattern emptied): nothing of it is
    // selected, and the picks named elements that are gone.
    void forget() { selection = SelectionState{}; }

    // A click of the Select tool at a raw view point: every live element under it is
    // processed in list order. A Line follows the picking rule of the modifier keys held
    // (Ctrl adds or takes away one Line, Shift alone leaves it, a plain click selects it alone
    // or, on a selected Line, clears the selection); any other kind toggles. The window shows
    // the result at the button release.
    void pick(Point click);
    // Escape: the Ctrl picks, when there are any, go with the rest of the selection.
    void clearPicks() override;

    // The context menu a right click (or the menu key) opens: the image menu while a
    // background image is shown, the selection menu in the Select tool, else none.
    std::optional<rc::MenuId> contextMenu() const;

  private:
    // What one pick has already cleared, so that the clicks on a pile of Lines lying on top
    // of each other cost one walk of the pattern and not one per Line.
    struct PickPass {
        bool clearedAll = false;
        std::vector<CMyDoc::Position> markedSince;
    };
    void pickLine(CMyDoc::Position position, std::int32_t id, KeyFlags keys, PickPass& pass);
    void mark(CMyDoc::Position position, PickPass& pass);
    void clearMarks(PickPass& pass);

    ViewContext& ctx;
    KeysRole& heldKeys;
    ImageRole& image;
    ModeRole& modes;
    SelectionState selection;
    SelectMode selectMode;
};

} // namespace korva
