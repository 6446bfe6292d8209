/*
 * Handles the Ruler command by flipping the toggle and telling the host to show or hide the
 * rulers, and reports the toggle as the command's check mark. notify gathers the document's
 * machine type and grid, the work area, the scroll position and the zoom into one RulerUpdate for
 * the host; it does nothing until frameKnown has been called.
 */
#include "rulers/RulerFeature.h"

namespace korva {

bool RulerFeature::onCommand(CommandId id) {
    if (id != CommandId::ViewRuler) return false;
    // Flips between 1 and 0, starting from 1, so the first command hides the rulers.
    rulerToggle = rulerToggle ? 0 : 1;
    ctx.host().showRulers(rulerToggle != 0);
    return true;
}

std::optional<ViewCommandState> RulerFeature::commandState(CommandId id) const {
    if (id != CommandId::ViewRuler) return std::nullopt;
    return ViewCommandState{true, rulerToggle != 0};
}

void RulerFeature::notify(RulerKind kind, Point mouse) {
    // Before the initial update there is no frame to tell.
    if (!hasFrame) return;
    const PatternSettings& settings = ctx.document().settings();
    const WorkAreaSize area = workArea(settings.machineType, settings.grid);
    const Point scroll = ctx.host().scrollPosition();
    RulerUpdate update;
    update.kind = kind;
    update.scrollX = scroll.x;
    update.scrollY = scroll.y;
    update.workWidth = area.width;
    update.workHeight = area.height;
    update.zoomX = ctx.mapping().zoomX;
    update.gridEnglish = settings.grid == GridSystem::English;
    update.machineType = settings.machineType;
    update.mouseX = mouse.x;
    update.mouseY = mouse.y;
    ctx.host().notifyRulers(update);
}

} // namespace korva
