#pragma once
// The credit screen: shown over the next paint when the access code has been typed in the
// pattern window.

#include "platform/DeviceContext.h"

#include <string_view>

namespace korva {

// What must be typed, exactly (case and all), to see the credit screen.
inline constexpr std::string_view creditAccessCode = "TQWNAPLORE73";

// Two small pictures, a quilted square with its top-left corner at (200, 65) and a threaded
// needle at (200, 285), then the lines "KORVA" at (200, 350) and "Quilting pattern design"
// at (200, 380) in the current font and text colour. Logical units of the text map mode.
void drawCreditScreen(DeviceContext& dc);

} // namespace korva
