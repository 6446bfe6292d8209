#include "select/SelectionFeature.h"

namespace korva {

bool SelectionFeature::onCommand(CommandId id) {
    if (id != CommandId::EditSelectAll) return false;
    selectAll();
    return true;
}

std::optional<ViewCommandState> SelectionFeature::commandState(CommandId id) const {
    if (id == CommandId::EditSelectAll) return ViewCommandState{!ctx.document().empty(), false};
    return std::nullopt;
}

void SelectionFeature::selectAll() {
    CMyDoc& doc = ctx.document();
    if (!doc.empty()) {
        selection.selectionFlag = 1;
        selection.selectionList.clear();
        doc.setLiveStates(ElementState::Selected);
        for (const Entry& entry : doc.elements())
            if (const PatternElement* element = liveDrawable(entry)) selection.selectionList.push_back(element->id);
    }
    ctx.host().invalidate(true);
}

void SelectionFeature::deselectAll() {
    CMyDoc& doc = ctx.document();
    if (!doc.empty() && selection.selectionFlag == 1) {
        selection.selectionFlag = 0;
        selection.selectionList.clear();
        doc.setLiveStates(ElementState::Normal);
    }
    ctx.host().invalidate(true);
}

} // namespace korva
