/*
 * Keeps the view's selection record (a flag plus the list of picked ids) in step with the element
 * states in the document. pick tests every live drawable element against the click; Lines go
 * through pickLine with its Ctrl and Shift rules, while other kinds just toggle their state. A
 * PickPass lets repeated clears within one click skip a full walk: the first clear resets every
 * live state, and later ones reset only the positions marked since. After a hit, the flag is
 * recomputed from the states.
 */
#include "select/SelectionFeature.h"

#include "select/HitTest.h"

#include <algorithm>

namespace korva {

bool SelectionFeature::onCommand(CommandId id) {
    if (id != CommandId::EditSelectAll) return false;
    selectAll();
    return true;
}

std::optional<ViewCommandState> SelectionFeature::commandState(CommandId id) const {
    // Enabled whenever the document has elements; never checked.
    if (id == CommandId::EditSelectAll) return ViewCommandState{!ctx.document().empty(), false};
    return std::nullopt;
}

void SelectionFeature::selectAll() {
    CMyDoc& doc = ctx.document();
    if (!doc.empty()) {
        // The list gets the ids of every live drawable element, not only Lines.
        selection.selectionFlag = 1;
        selection.selectionList.clear();
        doc.setLiveStates(ElementState::Selected);
        for (const Entry& entry : doc.elements())
            if (const PatternElement* element = liveDrawable(entry))
                selection.selectionList.push_back(element->id);
    }
    // Repaints even when the document is empty and nothing changed.
    ctx.host().invalidate(true);
}

void SelectionFeature::deselectAll() {
    PickPass pass;
    clearMarks(pass);
    ctx.host().invalidate(true);
}

void SelectionFeature::clearPicks() {
    // Only a non-empty list triggers the clear; the selection flag alone does not.
    if (!selection.selectionList.empty()) deselectAll();
}

void SelectionFeature::clearMarks(PickPass& pass) {
    CMyDoc& doc = ctx.document();
    // With the flag not 1, nothing is cleared. Take a plain click on overlapping Lines A and B:
    // A's clear resets all states and A is marked; B's clear finds the flag set by A's mark,
    // resets only A, and B is marked, leaving B alone selected.
    if (doc.empty() || selection.selectionFlag != 1) return;
    selection.selectionFlag = 0;
    selection.selectionList.clear();
    // After one full walk only what this pick marked since can be selected.
    if (pass.clearedAll) {
        for (const CMyDoc::Position position : pass.markedSince)
            doc.setState(position, ElementState::Normal);
    } else {
        doc.setLiveStates(ElementState::Normal);
        pass.clearedAll = true;
    }
    pass.markedSince.clear();
}

void SelectionFeature::mark(CMyDoc::Position position, PickPass& pass) {
    ctx.document().setState(position, ElementState::Selected);
    selection.selectionFlag = 1;
    // Only after the full reset do positions need recording, since the next clear resets just
    // these.
    if (pass.clearedAll) pass.markedSince.push_back(position);
}

void SelectionFeature::pick(Point click) {
    CMyDoc& doc = ctx.document();
    const ViewMapping mapping = ctx.mapping();
    // Modifiers are read once, so every element under the click follows the same rule.
    const KeyFlags keys = heldKeys.heldModifiers();
    PickPass pass;
    bool hit = false;
    const ElementList& entries = doc.elements();
    for (auto position = entries.begin(); position != entries.end(); ++position) {
        const PatternElement* element = liveDrawable(*position);
        if (element == nullptr || !elementHit(*element, mapping, click)) continue;
        hit = true;
        if (element->kind == ElementKind::Line) {
            pickLine(position, element->id, keys, pass);
        } else if (element->state == ElementState::Selected) {
            // Non-Line kinds toggle without touching the list, which holds only Line picks here.
            doc.setState(position, ElementState::Normal);
        } else {
            mark(position, pass);
        }
    }
    // A click on empty space leaves the selection and flag untouched.
    if (!hit) return;
    // The flag says whether anything is still selected. Taking away the last Ctrl pick while
    // a curve stays selected must not leave Copy and Delete greyed out over it, and toggling
    // off the last curve must not leave them offered with nothing to act on.
    bool anySelected = false;
    for (const Entry& entry : entries) {
        const PatternElement* element = liveDrawable(entry);
        if (element != nullptr && element->state == ElementState::Selected) {
            anySelected = true;
            break;
        }
    }
    selection.selectionFlag = anySelected ? 1 : 0;
}

void SelectionFeature::pickLine(CMyDoc::Position position, std::int32_t id, KeyFlags keys, PickPass& pass) {
    CMyDoc& doc = ctx.document();
    const bool selected = asElement(*position)->state == ElementState::Selected;
    std::vector<std::int32_t>& picks = selection.selectionList;
    // Ctrl toggles this Line and leaves every other selection in place.
    if (keys.control) {
        if (!selected) {
            mark(position, pass);
            picks.push_back(id);
            return;
        }
        doc.setState(position, ElementState::Normal);
        // With one pick left, the list is emptied outright, whether or not it held this id.
        if (picks.size() > 1) {
            if (const auto found = std::find(picks.begin(), picks.end(), id); found != picks.end())
                picks.erase(found);
        } else {
            picks.clear();
            selection.selectionFlag = 0;
        }
        return;
    }
    // Shift without Ctrl leaves a Line as it is.
    if (keys.shift) return;
    clearMarks(pass);
    if (selected) {
        // A plain click on a selected Line clears the selection, that Line included.
        doc.setState(position, ElementState::Normal);
        selection.selectionFlag = 0;
        picks.clear();
        return;
    }
    mark(position, pass);
    // The list becomes this Line alone, in line with the clear just made.
    picks.assign(1, id);
}

std::optional<rc::MenuId> SelectionFeature::contextMenu() const {
    // A shown background image takes precedence over the Select tool's menu.
    if (image.backgroundImageShown()) return rc::MenuId::ImageContext;
    if (modes.toolMode() == ToolMode::Select) return rc::MenuId::SelectionContext;
    return std::nullopt;
}

} // namespace korva
