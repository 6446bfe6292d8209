#include "zoom/ZoomDragMode.h"

#include "zoom/ZoomFeature.h"

namespace korva {

void ZoomDragMode::press(const PointerEvent& event) { zoom.buttonDown(event.view); }
void ZoomDragMode::move(const PointerEvent& event) { zoom.mouseMove(event.view); }
void ZoomDragMode::release(const PointerEvent& event) { zoom.buttonUp(event.view); }
// The right button takes an armed zoom back before it ends anything else.
void ZoomDragMode::rightButton(const PointerEvent&) { zoom.disarm(); }
void ZoomDragMode::cancel() { zoom.takeBack(); }

} // namespace korva
