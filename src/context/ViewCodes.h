#pragma once
// The codes the features of a pattern window share: the tool mode, the armed zoom drag, the
// armed fill and the machine family the program serves. A drawing tool's mode is also the
// kind of the element it draws; an operation's mode is the kind of its history record.

#include "model/PatternElement.h"

#include <cstdint>

namespace korva {

enum class ToolMode : std::int32_t {
    Line = 1,
    Arc = 2,
    Arch = 3,
    Step = 4,
    CStep = 5,
    WLine = 10,
    SCurve = 11,
    WCurve = 12,
    CutInProgress = 22,
    PasteInProgress = 23,
    SLine = 24,
    Select = 25,
    Rotate = 26,
    MirrorVertical = 27,
    MirrorHorizontal = 28,
    MirrorCentre = 29,
    PointDrag = 30,
    MirrorLine = 31,
    UndoInProgress = 32,
    RedoInProgress = 33,
    Move = 34,
};

// The element a drawing tool draws (the same code).
constexpr ElementKind elementKindOf(ToolMode mode) { return static_cast<ElementKind>(static_cast<int>(mode)); }

// The nine tools that draw elements with the mouse.
constexpr bool isDrawingTool(ToolMode mode) {
    switch (mode) {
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

// The tools whose third point follows the mouse.
constexpr bool isThreePointTool(ToolMode mode) {
    return mode == ToolMode::Arc || mode == ToolMode::Arch || mode == ToolMode::SCurve || mode == ToolMode::WCurve;
}

// What the next left button does instead of reaching the drawing tool.
enum class DragMode : std::int32_t { None = 0, RectangleZoom = 2, ViewDrag = 4 };

// The fill the next two boundaries make.
enum class FillKind : std::uint8_t { None = 0, CloseStitch = 6, Tatami = 7, CloseTatami = 8 };

constexpr ElementKind elementKindOf(FillKind kind) { return static_cast<ElementKind>(static_cast<int>(kind)); }

// Which machines the program serves: single-head only, multi-needle only, all three,
// rotating-head only. This build serves all three.
enum class MachineFamily : int { SingleHeadOnly = 0, MultiNeedleOnly = 1, All = 2, RotatingHeadOnly = 3 };

// The family for a configured number; an unknown one is served as all machines.
constexpr MachineFamily machineFamilyOf(int value) {
    return value >= 0 && value <= 3 ? static_cast<MachineFamily>(value) : MachineFamily::All;
}
// True when the family's bar offers the multi-needle machine (and so the grid precision).
constexpr bool familyOffersMultiNeedle(MachineFamily family) {
    return family == MachineFamily::MultiNeedleOnly || family == MachineFamily::All;
}

// The state of a command a pattern window handles: greyed or not, checked or not.
struct ViewCommandState {
    bool enabled = true;
    bool checked = false;
};

} // namespace korva
