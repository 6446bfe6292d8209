/*
 * Forwards each pointer-mode call to its ModifyFeature: entering turns Modify on, press, move and
 * right button reach its mouse handlers, cancel turns it off.
 */
#include "modify/ModifyMode.h"

#include "modify/ModifyFeature.h"

namespace korva {

void ModifyMode::enter(std::optional<ToolMode>) { modify.turnOn(); }
void ModifyMode::press(const PointerEvent& event) { modify.leftButtonDown(event.view); }
void ModifyMode::move(const PointerEvent& event) { modify.mouseMove(event.view); }
void ModifyMode::rightButton(const PointerEvent& event) { modify.rightButtonDown(event.view); }
void ModifyMode::cancel() { modify.turnOff(); }

} // namespace korva
