#pragma once
// The drawing-tool state of one view: the mode, the clicks collected so far and the pen of the
// current tool. A drawing tool's code is also the kind of the element it draws; an
// operation's code is the kind of its history record.

#include "model/PatternElement.h"
#include "view/EditTool.h"

#include <array>
#include <cstdint>
#include <memory>

namespace korva {

namespace ToolMode {
inline constexpr int Line = 1;
inline constexpr int Arc = 2;
inline constexpr int Arch = 3;
inline constexpr int Step = 4;
inline constexpr int CStep = 5;
inline constexpr int WLine = 10;
inline constexpr int SCurve = 11;
inline constexpr int WCurve = 12;
inline constexpr int CutInProgress = 22;
inline constexpr int PasteInProgress = 23;
inline constexpr int SLine = 24;
inline constexpr int Select = 25;
inline constexpr int Rotate = 26;
inline constexpr int MirrorVertical = 27;
inline constexpr int MirrorHorizontal = 28;
inline constexpr int MirrorCentre = 29;
inline constexpr int PointDrag = 30;
inline constexpr int MirrorLine = 31;
inline constexpr int UndoInProgress = 32;
inline constexpr int RedoInProgress = 33;
inline constexpr int Move = 34;
} // namespace ToolMode

// The nine tools that draw elements with the mouse.
constexpr bool isDrawingTool(int toolMode) {
    switch (toolMode) {
    case ToolMode::Line:
    case ToolMode::Arc:
    case ToolMode::Arch:
    case ToolMode::Step:
    case ToolMode::CStep:
    case ToolMode::WLine:
    case ToolMode::SCurve:
    case ToolMode::WCurve:
    case ToolMode::SLine: return true;
    default: return false;
    }
}

struct ToolState {
    std::int32_t toolMode = ToolMode::Select;
    std::int32_t clickCount = 0;
    // The tool points P0, P1, P2 in view coordinates.
    std::array<double, 3> clickX{};
    std::array<double, 3> clickY{};
    Point mousePoint{}; // the last mouse position, snapped
    Point bandPoint{};  // the end of the rubber band now on the screen
    Point clickPoint{}; // the last raw click
    // The pen of the current tool. The paint builds the grid pens through these too and
    // leaves a dotted zero-width pen behind, which is why elements drawn with the mouse carry
    // pen width 0.
    Colour drawColour = 0;
    std::int32_t drawPenStyle = 2;
    std::int32_t drawPenWidth = 0;
    std::uint8_t fillKind = 0;  // 0, or the armed fill: 6, 7, 8
    std::int32_t fillStage = 0; // 0 idle, 1 armed, 2 second boundary next
    bool hasElements = false;
    std::unique_ptr<EditTool> editTool;
};

} // namespace korva
