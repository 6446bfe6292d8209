// The drawing-tool state machine of a pattern window: the tool commands, the mouse buttons and
// how a click becomes a point of the element under construction. Committing the element is in
// ToolsCommit.cpp, the rubber bands in CMyView_Mouse.cpp.

#include "render/PaintSupport.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"
#include "view/ToolsSupport.h"

namespace korva {

namespace {

struct ToolCommandEntry {
    int command;
    int mode;
};

constexpr ToolCommandEntry toolCommands[] = {
    {ToolCommand::Line, ToolMode::Line},     {ToolCommand::Arc, ToolMode::Arc},
    {ToolCommand::Arch, ToolMode::Arch},     {ToolCommand::Step, ToolMode::Step},
    {ToolCommand::CStep, ToolMode::CStep},   {ToolCommand::WLine, ToolMode::WLine},
    {ToolCommand::SCurve, ToolMode::SCurve}, {ToolCommand::WCurve, ToolMode::WCurve},
    {ToolCommand::SLine, ToolMode::SLine},
};

std::optional<int> toolModeOfCommand(int id) {
    for (const ToolCommandEntry& entry : toolCommands)
        if (entry.command == id) return entry.mode;
    return std::nullopt;
}

// The tools whose third point follows the mouse (clickCount 3).
bool usesThirdPoint(int mode) {
    return mode == ToolMode::Arc || mode == ToolMode::Arch || mode == ToolMode::SCurve ||
           mode == ToolMode::WCurve;
}

bool drawsOwnPreview(int mode) {
    return mode == ToolMode::Move || mode == ToolMode::Rotate || mode == ToolMode::MirrorLine;
}

} // namespace

// --- Commands -----------------------------------------------------------------------------

bool CMyView::onToolCommand(int id) {
    const int previous = toolMode;
    const std::optional<int> mode = toolModeOfCommand(id);
    if (!mode && id != ToolCommand::Select) return false;
    // Choosing another tool abandons a Move or Rotate under way.
    if (previous == ToolMode::Move || previous == ToolMode::Rotate) releasePointBuffers();
    if (id == ToolCommand::Select) {
        toolMode = ToolMode::Select;
        modifyMode = false;
        // A transform's preview is still on the window.
        if (drawsOwnPreview(previous)) host.invalidate(true);
        return true;
    }
    // The count carries over so that the path goes on from the same point. A third point
    // pending means something only between the arc tools; anywhere else it would leave the
    // new tool with no click it accepts, so the path goes on from P0 instead.
    if (clickCount == 3 && (!usesThirdPoint(*mode) || !usesThirdPoint(previous))) clickCount = 1;
    toolMode = *mode;
    host.invalidate(true);
    return true;
}

std::optional<ViewCommandState> CMyView::toolCommandState(int id) const {
    if (id == ToolCommand::Select) return ViewCommandState{true, toolMode == ToolMode::Select && !modifyMode};
    const std::optional<int> mode = toolModeOfCommand(id);
    if (!mode) return std::nullopt;
    return ViewCommandState{true, toolMode == *mode};
}

Pen CMyView::selectToolPen() {
    const ColourSettings& palette = colours();
    switch (toolMode) {
    case ToolMode::Step:
    case ToolMode::CStep:
        drawPenStyle = static_cast<std::int32_t>(PenStyle::Dash);
        drawColour = palette.Crstep;
        break;
    case ToolMode::Line:
        drawPenStyle = static_cast<std::int32_t>(PenStyle::Solid);
        drawColour = palette.Crline;
        break;
    default:
        drawPenStyle = static_cast<std::int32_t>(PenStyle::Solid);
        drawColour = palette.CrArc;
        break;
    }
    return penFromRecord(drawPenStyle, drawPenWidth, drawColour);
}

// --- Mouse buttons --------------------------------------------------------------------------

void CMyView::onLeftButtonDown(Point client, KeyFlags flags) {
    selectToolPen();
    const Point view = clientToView(client);
    if (editTool) {
        clickPoint = view;
        callEditTool([&](EditTool& tool) { tool.leftButtonDown(mouseKeyBits(flags), view.x, view.y); });
        return;
    }
    // The click that starts a rectangle zoom or a view drag is the zoom's alone: the tool
    // would otherwise take it as a point of the element.
    if (viewDragMode != 0) {
        onViewDragButtonDown(view);
        return;
    }
    if (modifyMode) {
        if (!doc.elementList.empty()) modifyLeftButtonDown(view, flags);
        return;
    }
    const Point bandBefore = bandPoint;
    clickPoint = view;
    Point click = view;
    snapPoint(click);
    bandPoint = click;
    // An ignored click leaves the band where it is on the window.
    if (!toolClick(click)) bandPoint = bandBefore;
}

void CMyView::onLeftButtonUp(Point client, KeyFlags) {
    // The drawing tools leave their feedback as drawn; everything else shows its result.
    if (!doc.elementList.empty() && (modifyMode || !isDrawingTool(toolMode))) host.invalidate(true);
    host.setCapture(false);
    if (viewDragMode != 0) onViewDragButtonUp(clientToView(client));
}

void CMyView::onRightButtonDown(Point client, KeyFlags flags) {
    const Point view = clientToView(client);
    if (editTool) {
        callEditTool([&](EditTool& tool) { tool.rightButtonDown(mouseKeyBits(flags), view.x, view.y); });
        return;
    }
    if (modifyMode) {
        modifyRightButtonDown(view, flags);
        return;
    }
    endToolKeepingChain();
}

void CMyView::endToolKeepingChain() {
    if (toolMode == ToolMode::Select) return;
    if (toolMode == ToolMode::Move || toolMode == ToolMode::Rotate) releasePointBuffers();
    hasElements = hasDrawableEntries(doc.elementList);
    if (!hasElements) clickCount = 0;
    // The unfinished third point goes; the next element starts again at P0. The mirror line
    // also waits with a count of 3, and would leave the next tool stuck on it.
    if (clickCount == 3) clickCount = 1;
    bandPoint = currentPoint;
    clickPoint = currentPoint;
    toolMode = ToolMode::Select;
    host.invalidate(true);
}

// --- Clicks ---------------------------------------------------------------------------------

bool CMyView::toolClick(Point click) {
    switch (toolMode) {
    case ToolMode::Line:
    case ToolMode::Step:
    case ToolMode::CStep: return clickStraightTool(click);
    case ToolMode::Arc:
    case ToolMode::SCurve:
    case ToolMode::WCurve: return clickArcTool(click);
    case ToolMode::Arch: return clickArchTool(click);
    case ToolMode::SLine:
    case ToolMode::WLine: return clickLineCurveTool(click);
    case ToolMode::Rotate: return clickRotate(click);
    case ToolMode::MirrorLine: return clickMirrorLine(click);
    case ToolMode::Move: return clickMove(click);
    default: return false;
    }
}

// Two tool points are the same when they would become the same model point: at a high zoom
// several pixels share one, and an element between them would have no length.
bool CMyView::samePatternPoint(Point click, double x, double y) const {
    return viewToModel(static_cast<double>(click.x), static_cast<double>(click.y)) == viewToModel(x, y);
}

bool CMyView::acceptClick(Point click) {
    if (clickCount < 0 || clickCount >= 2) return false;
    const auto index = static_cast<std::size_t>(clickCount);
    if (index > 0 && samePatternPoint(click, clickX[index - 1], clickY[index - 1])) return false;
    clickX[index] = click.x;
    clickY[index] = click.y;
    ++clickCount;
    return true;
}

bool CMyView::clickStraightTool(Point click) {
    if (!acceptClick(click)) return false;
    if (clickCount < 2) return true;
    commitStraight(clickX[0], clickY[0], clickX[1], clickY[1]);
    chainAfterCommit(click);
    return true;
}

// Arc, SCurve and WCurve: start, through point, end; the end follows the mouse after the
// second click.
bool CMyView::clickArcTool(Point click) {
    if (clickCount < 2) {
        const bool newPath = clickCount == 0 && doc.elementList.empty();
        if (!acceptClick(click)) return false;
        if (newPath && toolMode != ToolMode::Arc) {
            startPoint = click;
            mousePoint = click;
        }
        if (clickCount == 2) {
            clickX[2] = clickX[1];
            clickY[2] = clickY[1];
            clickCount = 3;
        }
        return true;
    }
    if (clickCount != 3) return false;
    if (samePatternPoint(click, clickX[0], clickY[0]) || samePatternPoint(click, clickX[1], clickY[1]))
        return false;
    clickX[2] = click.x;
    clickY[2] = click.y;
    if (toolMode == ToolMode::Arc) {
        clickCount = 0;
        commitArc(clickX.data(), clickY.data(), click.x, click.y);
        chainAfterCommit(click);
        return true;
    }

    // The band through the mouse gives way to the arches, unless a paint took it already.
    if (paintCounter == bandPaintCounter)
        drawArcPreview(clickX.data(), clickY.data(), click.x, click.y, false);
    // The generator moves the current point with every arch it commits; a guide that yields
    // none leaves the path's end where it was.
    generateArcCurve(clickX[0], clickY[0], clickX[1], clickY[1], click.x, click.y);
    continueAfterCurveRun(click);
    return true;
}

// After a run of arches the dialog's chord and height are in force again and the next guide
// starts where the run ended (or, inserting, at the click).
void CMyView::continueAfterCurveRun(Point click) {
    chordLength = dialogChordLength;
    archHeight = dialogArchHeight;
    if (insertMode) {
        clickX[0] = click.x;
        clickY[0] = click.y;
    } else {
        clickX[0] = currentPoint.x;
        clickY[0] = currentPoint.y;
    }
    bandPoint = {truncToInt(clickX[0]), truncToInt(clickY[0])};
    clickCount = 1;
}

// Arch: start, end, then the height point, which the band follows.
bool CMyView::clickArchTool(Point click) {
    if (clickCount < 2) {
        const bool newPath = clickCount == 0 && doc.elementList.empty();
        if (!acceptClick(click)) return false;
        if (newPath) startPoint = click;
        if (clickCount == 2) {
            clickX[2] = clickX[1];
            clickY[2] = clickY[1];
            clickCount = 3;
        }
        return true;
    }
    if (clickCount != 3) return false;
    if (samePatternPoint(click, clickX[0], clickY[0]) || samePatternPoint(click, clickX[2], clickY[2]))
        return false;
    clickX[1] = click.x;
    clickY[1] = click.y;
    const Point end{truncToInt(clickX[2]), truncToInt(clickY[2])};
    clickCount = 0;
    commitArc(clickX.data(), clickY.data(), end.x, end.y);
    chainAfterCommit(end);
    return true;
}

// SLine and WLine: two points, then the run of arches along them.
bool CMyView::clickLineCurveTool(Point click) {
    const bool newPath = clickCount == 0 && doc.elementList.empty();
    if (!acceptClick(click)) return false;
    if (newPath) startPoint = click;
    if (clickCount < 2) return true;

    if (paintCounter == bandPaintCounter)
        drawBandSegments({truncToInt(clickX[0]), truncToInt(clickY[0])}, click, std::nullopt);
    // As with the arc guides, the current point follows the arches that are committed.
    generateLineCurve(clickX[0], clickY[0], clickX[1], clickY[1]);
    continueAfterCurveRun(click);
    return true;
}

void CMyView::chainAfterCommit(Point end) {
    // Modify's re-route goes on from the click without moving the end of the path.
    if (insertMode) {
        clickX[0] = end.x;
        clickY[0] = end.y;
        bandPoint = end;
        clickCount = 1;
        return;
    }
    currentPoint = end;
    currentPointSet = true;
    clickX[0] = end.x;
    clickY[0] = end.y;
    // The next band starts with no length, so its first erase draws nothing.
    bandPoint = end;
    const bool fillArmed = fillKind == 6 || fillKind == 7 || fillKind == 8;
    if (fillArmed) noteFillBoundary(elementCounter);
    if (fillArmed && fillStage != 2) {
        // The second boundary starts at a click of its own.
        clickCount = 0;
        ++fillStage;
        return;
    }
    fillStage = 0;
    clickCount = 1;
    if (fillArmed) {
        generateFill();
        fillKind = 0;
    }
}

// --- Transform modes --------------------------------------------------------------------------

bool CMyView::clickRotate(Point click) {
    if (clickCount != 1) return false;
    clickX[2] = click.x;
    clickY[2] = click.y;
    clickCount = 3;
    releasePointBuffers();
    rotatePattern(click);
    toolMode = ToolMode::Select;
    bandPoint = currentPoint;
    clickPoint = currentPoint;
    clickCount = 1;
    return true;
}

bool CMyView::clickMove(Point click) {
    if (clickCount != 1) return false;
    clickX[2] = click.x;
    clickY[2] = click.y;
    releasePointBuffers();
    translateAll({truncToInt(clickX[1]), truncToInt(clickY[1])}, click);
    toolMode = ToolMode::Select;
    const Point moved{truncToInt(clickX[2] - clickX[1]), truncToInt(clickY[2] - clickY[1])};
    if (startPoint != Point{-1, -1})
        startPoint = {saturatingAdd(startPoint.x, moved.x), saturatingAdd(startPoint.y, moved.y)};
    currentPoint = {saturatingAdd(currentPoint.x, moved.x), saturatingAdd(currentPoint.y, moved.y)};
    clickX[0] = currentPoint.x;
    clickY[0] = currentPoint.y;
    bandPoint = currentPoint;
    clickPoint = currentPoint;
    return true;
}

// The mirror line: its first point, then a segment stretched from it to the mouse, then the
// click that completes it.
bool CMyView::clickMirrorLine(Point click) {
    if (clickCount >= 0 && clickCount < 2) {
        const auto index = static_cast<std::size_t>(clickCount);
        clickX[index] = click.x;
        clickY[index] = click.y;
        if (++clickCount == 2) {
            clickCount = 3;
            clickX[2] = click.x;
            clickY[2] = click.y;
            bandPoint = click;
            drawBandSegments({truncToInt(clickX[1]), truncToInt(clickY[1])}, std::nullopt, click);
        }
        return true;
    }
    if (clickCount != 3) return false;
    if (paintCounter == bandPaintCounter)
        drawBandSegments({truncToInt(clickX[1]), truncToInt(clickY[1])},
                         Point{truncToInt(clickX[2]), truncToInt(clickY[2])}, std::nullopt);
    clickCount = 1;
    clickX[2] = click.x;
    clickY[2] = click.y;
    clickX[0] = currentPoint.x;
    clickY[0] = currentPoint.y;
    mirrorAboutLine({truncToInt(clickX[1]), truncToInt(clickY[1])}, click);
    toolMode = ToolMode::Select;
    host.invalidate(true);
    return true;
}

void CMyView::releasePointBuffers() {
    for (std::vector<Point>& buffer : pointBuffers)
        std::vector<Point>().swap(buffer);
}

// --- Edit tools -------------------------------------------------------------------------------

void CMyView::installEditTool(std::unique_ptr<EditTool> tool) {
    removeEditTool();
    editTool = std::move(tool);
}

void CMyView::removeEditTool() {
    if (!editTool) return;
    if (editToolCallDepth > 0)
        retiredEditTools.push_back(std::move(editTool));
    else
        editTool.reset();
}

void CMyView::callEditTool(const std::function<void(EditTool&)>& call) {
    ++editToolCallDepth;
    call(*editTool);
    --editToolCallDepth;
    if (editToolCallDepth == 0) retiredEditTools.clear();
}

} // namespace korva
