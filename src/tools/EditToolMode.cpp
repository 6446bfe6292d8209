/*
 * Passes the pointer events of this mode to the installed edit tool through the tools feature,
 * with the key flags turned into the bits the tool reads; a press also records the click point,
 * and a move records the mouse point and the paint count.
 */
#include "tools/EditToolMode.h"

#include "tools/ToolsFeature.h"

namespace korva {

namespace {

// The key-state bits an edit tool receives with a mouse message: left button 1, right
// button 2, Shift 4, Ctrl 8.
std::uint32_t mouseKeyBits(KeyFlags flags) {
    // For example, the left button held with Shift gives 1 | 4 = 5.
    std::uint32_t bits = 0;
    if (flags.leftButton) bits |= 0x0001;
    if (flags.rightButton) bits |= 0x0002;
    if (flags.shift) bits |= 0x0004;
    if (flags.control) bits |= 0x0008;
    return bits;
}

} // namespace

void EditToolMode::press(const PointerEvent& event) {
    tools.tools.clickPoint = event.view;
    tools.callEditTool(
        [&](EditTool& tool) { tool.leftButtonDown(mouseKeyBits(event.keys), event.view.x, event.view.y); });
}

void EditToolMode::move(const PointerEvent& event) {
    tools.tools.mousePoint = event.view;
    // Kept so that the next band drawn by the tools can tell whether a paint has wiped the last
    // one since this move.
    tools.tools.bandPaintCounter = tools.ctx.paintCount();
    tools.callEditTool(
        [&](EditTool& tool) { tool.mouseMove(mouseKeyBits(event.keys), event.view.x, event.view.y); });
}

void EditToolMode::rightButton(const PointerEvent& event) {
    tools.callEditTool(
        [&](EditTool& tool) { tool.rightButtonDown(mouseKeyBits(event.keys), event.view.x, event.view.y); });
}

void EditToolMode::cancel() { tools.retireEditTool(); }

} // namespace korva
