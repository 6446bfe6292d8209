#pragma once
// The command ids of the two grid switches, as the menus, toolbars and context menu send them.

namespace korva::GridCommand {

inline constexpr int ShowGrid = 32772;   // grid on or off
inline constexpr int SnapToGrid = 32820; // points to the grid intersections

} // namespace korva::GridCommand
