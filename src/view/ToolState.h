#pragma once
// The drawing-tool state of one view: the mode, the clicks collected so far and the pen of the
// current tool. A drawing tool's code is also the kind of the element it draws; an
// operation's code is the kind of its history record.

#include "model/ElementList.h"
#include "model/PatternElement.h"
#include "view/EditTool.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

// The commands that choose a tool.
namespace ToolCommand {
inline constexpr int Line = 32771;
inline constexpr int Arc = 32782;
inline constexpr int Arch = 32810;
inline constexpr int Step = 32783;
inline constexpr int CStep = 32934;
inline constexpr int WLine = 32785;
inline constexpr int SCurve = 32808;
inline constexpr int WCurve = 32809;
inline constexpr int SLine = 32784;
inline constexpr int Select = 32842;
} // namespace ToolCommand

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

    // The paint count the mouse-move handler last saw: when the view's count has moved on
    // since, a paint has wiped the rubber band and there is nothing on the window to erase.
    std::int64_t bandPaintCounter = 0;
    // Modify is on: the mouse goes to the vertex editing instead of the tools.
    bool modifyMode = false;
    // While Modify re-routes the path through a drawing tool, new elements go in front of
    // this entry instead of at the tail.
    bool insertMode = false;
    ElementList::iterator insertPosition{};
    // An Undo has left undone entries in the list; the next element a tool commits
    // discards them.
    bool undoPending = false;
    // Edit tools taken out while one of their own operations runs (a tool that finishes
    // removes itself): they are deleted when that operation has returned.
    std::vector<std::unique_ptr<EditTool>> retiredEditTools;
    int editToolCallDepth = 0;
};

} // namespace korva
