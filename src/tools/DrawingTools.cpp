// The drawing tools as pointer modes: what is common to all nine (a press is a click of the
// chain, a move stretches the band, the right button ends the tool) and what each family
// does with a click and a band; the clicks and bands themselves are the tools feature's.

#include "tools/DrawingTools.h"

#include "tools/ToolsFeature.h"

namespace korva {

void DrawingTool::enter(std::optional<ToolMode> previous) {
    ToolState& state = tools.tools;
    // The count carries over so that the path goes on from the same point. A third point
    // pending means something only between the three-point tools; anywhere else it would
    // leave this tool with no click it accepts, so the path goes on from P0 instead.
    const bool fromThreePoints = previous && isThreePointTool(*previous);
    if (state.clickCount == 3 && (!threePoints() || !fromThreePoints)) state.clickCount = 1;
    tools.ctx.host().invalidate(true);
}

void DrawingTool::press(const PointerEvent& event) { tools.clickAt(event.view); }

void DrawingTool::move(const PointerEvent& event) { tools.mouseMove(event.view); }

void DrawingTool::rightButton(const PointerEvent&) { tools.modes.endToolKeepingChain(); }

bool DrawingTool::takesTypedPoint() const {
    const std::int32_t count = tools.tools.clickCount;
    return count == 0 || count == 1 || (count == 3 && threePoints());
}

bool StraightTool::click(Point snapped) { return tools.clickStraightTool(snapped, elementKindOf(code_)); }
void StraightTool::band(Point position, bool repainted) { tools.straightBand(position, repainted); }

bool ArcTool::click(Point snapped) { return tools.clickArcTool(snapped, code_ == ToolMode::Arc); }
void ArcTool::band(Point position, bool repainted) { tools.arcBand(position, repainted, false, true); }

bool ArchTool::click(Point snapped) { return tools.clickArchTool(snapped); }
void ArchTool::band(Point position, bool repainted) { tools.arcBand(position, repainted, true, false); }

bool LineCurveTool::click(Point snapped) { return tools.clickLineCurveTool(snapped); }
void LineCurveTool::band(Point position, bool repainted) { tools.arcBand(position, repainted, false, false); }

} // namespace korva
