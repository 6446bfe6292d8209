#pragma once
// The texts the view writes to the status bar while the mouse moves: where the mouse is in the
// units of the setting, what the tool wants next, and the direction of the rubber band.
// Pure functions; CMyView sends their results to the host.

#include "model/MachineSettings.h"
#include "context/ViewCodes.h"

#include <string>

namespace korva {

namespace StatusPane {
inline constexpr int promptPane = 1;     // width 100, no border
inline constexpr int coordinatePane = 3; // width 140
inline constexpr int anglePane = 5;      // width 40
} // namespace StatusPane

namespace PromptString {
inline constexpr int Keyboard = 2002;
inline constexpr int FirstPoint = 2011;
inline constexpr int SecondPoint = 2012;
inline constexpr int ThirdPoint = 2013;
inline constexpr int AimPoint = 2014;
} // namespace PromptString

// The mouse position (view coordinates, before snapping) as the setting measures it: inches
// and 64ths or millimetres from the top-left corner on the multi-needle machine, inches and
// 32nds or millimetres from the far corner on the single-needle machines.
std::string coordinateText(int machineType, GridSystem grid, Point view, float zoomX, float zoomY);

// The string id of the prompt for the tool mode and click count, or 0 when the pane keeps
// what it shows (a drawing tool between its second and third point).
int promptStringId(ToolMode toolMode, int clickCount);

// Direction from a point to another with y pointing up on the screen, in degrees [0, 360).
double directionAngle(double dx, double dy);
// "%3.2f°" for the raw mouse point, "%3.1f°" once it has been snapped.
std::string angleText(double degrees, bool snapped);

} // namespace korva
