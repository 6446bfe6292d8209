// The drawing-tool state machine of a pattern window: the tool commands, the mouse buttons and
// how a click becomes a point of the element under construction. Committing the element is in
// ToolsCommit.cpp, the rubber bands in ToolsBands.cpp.

#include "tools/ToolsFeature.h"

#include "model/Geometry.h"
#include "settings/ColourSettings.h"

namespace korva {

namespace {

struct ToolCommandEntry {
    CommandId command;
    ToolMode mode;
};

constexpr ToolCommandEntry toolCommands[] = {
    {CommandId::Line, ToolMode::Line},     {CommandId::Arc, ToolMode::Arc},
    {CommandId::Arch, ToolMode::Arch},     {CommandId::Step, ToolMode::Step},
    {CommandId::CStep, ToolMode::CStep},   {CommandId::WLine, ToolMode::WLine},
    {CommandId::SCurve, ToolMode::SCurve}, {CommandId::WCurve, ToolMode::WCurve},
    {CommandId::SLine, ToolMode::SLine},
};

std::optional<ToolMode> toolModeOfCommand(CommandId id) {
    for (const ToolCommandEntry& entry : toolCommands)
        if (entry.command == id) return entry.mode;
    return std::nullopt;
}

bool drawsOwnPreview(ToolMode mode) {
    return mode == ToolMode::Move || mode == ToolMode::Rotate || mode == ToolMode::MirrorLine;
}

// The key-state bits an edit tool receives with a mouse message: left button 1, right
// button 2, Shift 4, Ctrl 8.
std::uint32_t mouseKeyBits(KeyFlags flags) {
    std::uint32_t bits = 0;
    if (flags.leftButton) bits |= 0x0001;
    if (flags.rightButton) bits |= 0x0002;
    if (flags.shift) bits |= 0x0004;
    if (flags.control) bits |= 0x0008;
    return bits;
}

} // namespace

// --- Commands -----------------------------------------------------------------------------

bool ToolsFeature::onCommand(CommandId id) {
    if (id == CommandId::CurveParameters) return onCurveCommand();
    if (fillCommandState(id)) return onFillCommand(id);
    const ToolMode previous = tools.toolMode;
    const std::optional<ToolMode> mode = toolModeOfCommand(id);
    if (!mode && id != CommandId::Select) return false;
    // Choosing another tool abandons a Move or Rotate under way.
    if (previous == ToolMode::Move || previous == ToolMode::Rotate) releasePointBuffers();
    if (id == CommandId::Select) {
        tools.toolMode = ToolMode::Select;
        // A transform's preview is still on the window.
        if (drawsOwnPreview(previous)) ctx.host().invalidate(true);
        return true;
    }
    // The count carries over so that the path goes on from the same point. A third point
    // pending means something only between the arc tools; anywhere else it would leave the
    // new tool with no click it accepts, so the path goes on from P0 instead.
    if (tools.clickCount == 3 && (!isThreePointTool(*mode) || !isThreePointTool(previous))) tools.clickCount = 1;
    tools.toolMode = *mode;
    ctx.host().invalidate(true);
    return true;
}

std::optional<ViewCommandState> ToolsFeature::commandState(CommandId id) const {
    if (id == CommandId::CurveParameters) return ViewCommandState{};
    if (auto state = fillCommandState(id)) return state;
    if (id == CommandId::Select)
        return ViewCommandState{true, tools.toolMode == ToolMode::Select && !ctx.modifyActive()};
    const std::optional<ToolMode> mode = toolModeOfCommand(id);
    if (!mode) return std::nullopt;
    return ViewCommandState{true, tools.toolMode == *mode};
}

Pen ToolsFeature::selectToolPen() {
    const ColourSettings& palette = colours();
    switch (tools.toolMode) {
    case ToolMode::Step:
    case ToolMode::CStep:
        tools.drawPenStyle = static_cast<std::int32_t>(PenStyle::Dash);
        tools.drawColour = palette.Crstep;
        break;
    case ToolMode::Line:
        tools.drawPenStyle = static_cast<std::int32_t>(PenStyle::Solid);
        tools.drawColour = palette.Crline;
        break;
    default:
        tools.drawPenStyle = static_cast<std::int32_t>(PenStyle::Solid);
        tools.drawColour = palette.CrArc;
        break;
    }
    return toolPen();
}

void ToolsFeature::paintLeft(const Pen& gridPen, std::optional<Point> pathEnd) {
    tools.drawColour = gridPen.colour;
    tools.drawPenStyle = static_cast<std::int32_t>(gridPen.style);
    tools.drawPenWidth = gridPen.width;
    // A re-route goes on from its own last point, wherever the path ends.
    if (pathEnd && !rerouting()) {
        tools.clickX[0] = pathEnd->x;
        tools.clickY[0] = pathEnd->y;
    }
}

// --- Mouse buttons --------------------------------------------------------------------------

void ToolsFeature::leftButtonDown(Point view, KeyFlags flags) {
    selectToolPen();
    if (editTool) {
        tools.clickPoint = view;
        callEditTool([&](EditTool& tool) { tool.leftButtonDown(mouseKeyBits(flags), view.x, view.y); });
        return;
    }
    clickAt(view);
}

void ToolsFeature::clickAt(Point view) {
    const Point bandBefore = tools.bandPoint;
    tools.clickPoint = view;
    Point click = view;
    ctx.snapPoint(click);
    tools.bandPoint = click;
    // An ignored click leaves the band where it is on the window.
    if (!toolClick(click)) tools.bandPoint = bandBefore;
}

void ToolsFeature::leftButtonUp() {
    // The drawing tools leave their feedback as drawn; everything else shows its result.
    if (!ctx.document().empty() && (ctx.modifyActive() || !isDrawingTool(tools.toolMode)))
        ctx.host().invalidate(true);
}

void ToolsFeature::rightButtonDown(Point view, KeyFlags flags) {
    if (editTool) {
        callEditTool([&](EditTool& tool) { tool.rightButtonDown(mouseKeyBits(flags), view.x, view.y); });
        return;
    }
    endToolKeepingChain();
}

void ToolsFeature::endToolKeepingChain() {
    if (tools.toolMode == ToolMode::Select) return;
    if (tools.toolMode == ToolMode::Move || tools.toolMode == ToolMode::Rotate) releasePointBuffers();
    tools.hasElements = hasDrawableEntries(ctx.document().elements());
    if (!tools.hasElements) tools.clickCount = 0;
    // The unfinished third point goes; the next element starts again at P0. The mirror line
    // also waits with a count of 3, and would leave the next tool stuck on it.
    if (tools.clickCount == 3) tools.clickCount = 1;
    tools.bandPoint = ctx.path().currentPoint();
    tools.clickPoint = ctx.path().currentPoint();
    tools.toolMode = ToolMode::Select;
    ctx.host().invalidate(true);
}

void ToolsFeature::escape() {
    if (editTool) {
        removeEditTool();
        return;
    }
    if (!ctx.modifyActive() && tools.toolMode != ToolMode::Select) endToolKeepingChain();
}

void ToolsFeature::reset() {
    tools.toolMode = ToolMode::Select;
    tools.clickCount = 0;
    tools.clickX = {};
    tools.clickY = {};
    tools.fillKind = FillKind::None;
    tools.fillStage = 0;
    tools.fillBoundaryNotes = 0;
    releasePointBuffers();
    removeEditTool();
    tools.hasElements = hasDrawableEntries(ctx.document().elements());
}

bool ToolsFeature::takesTypedPoint() const {
    const ToolMode mode = tools.toolMode;
    return (tools.clickCount == 0 && isDrawingTool(mode)) || (tools.clickCount == 3 && isThreePointTool(mode)) ||
           (tools.clickCount == 1 && (isDrawingTool(mode) || mode == ToolMode::Move));
}

void ToolsFeature::restartChainAt(Point view) {
    tools.clickX[0] = view.x;
    tools.clickY[0] = view.y;
    tools.bandPoint = view;
    tools.clickPoint = view;
}

void ToolsFeature::continueChainFrom(Point view) {
    restartChainAt(view);
    tools.clickCount = 1;
}

void ToolsFeature::continueChainFromModel(Point model) {
    const ViewMapping map = ctx.mapping();
    continueChainFrom(map.toView(model));
    tools.clickX[0] = static_cast<double>(model.x) * static_cast<double>(map.zoomX);
    tools.clickY[0] = static_cast<double>(model.y) * static_cast<double>(map.zoomY);
}

void ToolsFeature::drawBandTo(Point position) {
    tools.mousePoint = position;
    const bool repainted = ctx.paintCount() != tools.bandPaintCounter;
    tools.bandPaintCounter = ctx.paintCount();
    if (tools.clickCount == 0) return;
    drawRubberBand(position, repainted);
}

void ToolsFeature::commitLineToModel(Point model) {
    tools.toolMode = ToolMode::Line;
    // An element under construction (the third point of an arc) gives way to the Line.
    tools.clickCount = 1;
    selectToolPen();
    const ViewMapping map = ctx.mapping();
    const Point view = map.toView(model);
    tools.clickPoint = view;
    tools.bandPoint = view;
    // The end exactly where the model point maps, as the chain start is kept.
    const double x = static_cast<double>(model.x) * static_cast<double>(map.zoomX);
    const double y = static_cast<double>(model.y) * static_cast<double>(map.zoomY);
    if (map.toModel(x, y) == map.toModel(tools.clickX[0], tools.clickY[0])) return;
    tools.clickX[1] = x;
    tools.clickY[1] = y;
    tools.clickCount = 2;
    commitStraight(tools.clickX[0], tools.clickY[0], x, y);
    chainAfterCommit(view);
}

// --- Clicks ---------------------------------------------------------------------------------

bool ToolsFeature::toolClick(Point click) {
    switch (tools.toolMode) {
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
    case ToolMode::Select:
        // The band of a chained path starts again from its end; the pick takes the raw click,
        // not the snapped one, so that an element between grid points can be picked.
        if (tools.clickCount == 1) tools.bandPoint = ctx.path().currentPoint();
        ctx.pickAt(tools.clickPoint);
        return true;
    default: return false;
    }
}

// Two tool points are the same when they would become the same model point: at a high zoom
// several pixels share one, and an element between them would have no length.
bool ToolsFeature::samePatternPoint(Point click, double x, double y) const {
    const ViewMapping map = ctx.mapping();
    return map.toModel(static_cast<double>(click.x), static_cast<double>(click.y)) == map.toModel(x, y);
}

bool ToolsFeature::acceptClick(Point click) {
    if (tools.clickCount < 0 || tools.clickCount >= 2) return false;
    const auto index = static_cast<std::size_t>(tools.clickCount);
    if (index > 0 && samePatternPoint(click, tools.clickX[index - 1], tools.clickY[index - 1])) return false;
    tools.clickX[index] = click.x;
    tools.clickY[index] = click.y;
    ++tools.clickCount;
    return true;
}

// The three-point tools: P0 and P1 are clicked; the second click also starts the third point,
// which then follows the mouse.
bool ToolsFeature::acceptFirstTwoPoints(Point click) {
    if (!acceptClick(click)) return false;
    if (tools.clickCount == 2) {
        tools.clickX[2] = tools.clickX[1];
        tools.clickY[2] = tools.clickY[1];
        tools.clickCount = 3;
    }
    return true;
}

bool ToolsFeature::clickStraightTool(Point click) {
    if (!acceptClick(click)) return false;
    if (tools.clickCount < 2) return true;
    commitStraight(tools.clickX[0], tools.clickY[0], tools.clickX[1], tools.clickY[1]);
    chainAfterCommit(click);
    return true;
}

// Arc, SCurve and WCurve: start, a second point, then the third point that the band follows.
bool ToolsFeature::clickArcTool(Point click) {
    if (tools.clickCount < 2) {
        const bool newPath = tools.clickCount == 0 && ctx.document().empty();
        if (!acceptFirstTwoPoints(click)) return false;
        if (newPath && tools.toolMode != ToolMode::Arc) {
            ctx.path().setStartPoint(click);
            tools.mousePoint = click;
        }
        return true;
    }
    if (tools.clickCount != 3) return false;
    if (samePatternPoint(click, tools.clickX[0], tools.clickY[0]) ||
        samePatternPoint(click, tools.clickX[1], tools.clickY[1]))
        return false;
    tools.clickX[2] = click.x;
    tools.clickY[2] = click.y;
    if (tools.toolMode == ToolMode::Arc) {
        tools.clickCount = 0;
        commitArc(tools.clickX.data(), tools.clickY.data(), click);
        chainAfterCommit(click);
        return true;
    }

    // The band through the mouse gives way to the arches, unless a paint took it already.
    if (ctx.paintCount() == tools.bandPaintCounter)
        ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), click, false);
    // The generator moves the current point with every arch it commits; a guide that yields
    // none leaves the path's end where it was.
    generateArcCurve(tools.clickX[0], tools.clickY[0], tools.clickX[1], tools.clickY[1], click);
    continueAfterCurveRun(click);
    return true;
}

// After a run of arches the dialog's chord and height are in force again and the next guide
// starts where the run ended (or, inserting, at the click). A run on an empty pattern that
// yielded nothing has no end to start from: the next guide starts at the click then.
void ToolsFeature::continueAfterCurveRun(Point click) {
    tools.chordLength = tools.dialogChordLength;
    tools.archHeight = tools.dialogArchHeight;
    const Point from = rerouting() || !ctx.path().currentPointSet() ? click : ctx.path().currentPoint();
    tools.clickX[0] = from.x;
    tools.clickY[0] = from.y;
    tools.bandPoint = from;
    tools.clickCount = 1;
}

// Arch: start, end, then the height point, which the band follows.
bool ToolsFeature::clickArchTool(Point click) {
    if (tools.clickCount < 2) {
        const bool newPath = tools.clickCount == 0 && ctx.document().empty();
        if (!acceptFirstTwoPoints(click)) return false;
        if (newPath) ctx.path().setStartPoint(click);
        return true;
    }
    if (tools.clickCount != 3) return false;
    if (samePatternPoint(click, tools.clickX[0], tools.clickY[0]) ||
        samePatternPoint(click, tools.clickX[2], tools.clickY[2]))
        return false;
    tools.clickX[1] = click.x;
    tools.clickY[1] = click.y;
    const Point end{truncToInt(tools.clickX[2]), truncToInt(tools.clickY[2])};
    tools.clickCount = 0;
    commitArc(tools.clickX.data(), tools.clickY.data(), end);
    chainAfterCommit(end);
    return true;
}

// SLine and WLine: two points, then the run of arches along them.
bool ToolsFeature::clickLineCurveTool(Point click) {
    const bool newPath = tools.clickCount == 0 && ctx.document().empty();
    if (!acceptClick(click)) return false;
    if (newPath) ctx.path().setStartPoint(click);
    if (tools.clickCount < 2) return true;

    if (ctx.paintCount() == tools.bandPaintCounter)
        drawBandSegments({truncToInt(tools.clickX[0]), truncToInt(tools.clickY[0])}, click, std::nullopt);
    // As with the arc guides, the current point follows the arches that are committed.
    generateLineCurve(tools.clickX[0], tools.clickY[0], tools.clickX[1], tools.clickY[1]);
    continueAfterCurveRun(click);
    return true;
}

void ToolsFeature::chainAfterCommit(Point end) {
    // Modify's re-route goes on from the click without moving the end of the path.
    if (rerouting()) {
        tools.clickX[0] = end.x;
        tools.clickY[0] = end.y;
        tools.bandPoint = end;
        tools.clickCount = 1;
        return;
    }
    ctx.path().setCurrentPoint(end);
    tools.clickX[0] = end.x;
    tools.clickY[0] = end.y;
    // The next band starts with no length, so its first erase draws nothing.
    tools.bandPoint = end;
    const bool fillArmed = tools.fillKind != FillKind::None;
    if (fillArmed) noteFillBoundary(ctx.document().elementCounter());
    if (fillArmed && tools.fillStage != 2) {
        // The second boundary starts at a click of its own.
        tools.clickCount = 0;
        ++tools.fillStage;
        return;
    }
    tools.fillStage = 0;
    tools.clickCount = 1;
    if (fillArmed) {
        generateFill();
        tools.fillKind = FillKind::None;
    }
}

// --- Transform modes --------------------------------------------------------------------------

bool ToolsFeature::clickRotate(Point click) {
    if (tools.clickCount != 1) return false;
    tools.clickX[2] = click.x;
    tools.clickY[2] = click.y;
    tools.clickCount = 3;
    releasePointBuffers();
    rotatePattern(click);
    tools.toolMode = ToolMode::Select;
    tools.bandPoint = ctx.path().currentPoint();
    tools.clickPoint = ctx.path().currentPoint();
    tools.clickCount = 1;
    return true;
}

bool ToolsFeature::clickMove(Point click) {
    if (tools.clickCount != 1) return false;
    tools.clickX[2] = click.x;
    tools.clickY[2] = click.y;
    releasePointBuffers();
    translateAll({truncToInt(tools.clickX[1]), truncToInt(tools.clickY[1])}, click);
    tools.toolMode = ToolMode::Select;
    const Point moved{truncToInt(tools.clickX[2] - tools.clickX[1]), truncToInt(tools.clickY[2] - tools.clickY[1])};
    PathState& path = ctx.path();
    if (path.hasStartPoint())
        path.setStartPoint(
            {saturatingAdd(path.startPoint().x, moved.x), saturatingAdd(path.startPoint().y, moved.y)});
    const Point current = path.currentPoint();
    const Point movedEnd{saturatingAdd(current.x, moved.x), saturatingAdd(current.y, moved.y)};
    if (path.currentPointSet()) path.setCurrentPoint(movedEnd);
    restartChainAt(movedEnd);
    return true;
}

// The mirror line: its first point, then a segment stretched from it to the mouse, then the
// click that completes it.
bool ToolsFeature::clickMirrorLine(Point click) {
    if (tools.clickCount >= 0 && tools.clickCount < 2) {
        const auto index = static_cast<std::size_t>(tools.clickCount);
        tools.clickX[index] = click.x;
        tools.clickY[index] = click.y;
        if (++tools.clickCount == 2) {
            tools.clickCount = 3;
            tools.clickX[2] = click.x;
            tools.clickY[2] = click.y;
            tools.bandPoint = click;
            drawBandSegments({truncToInt(tools.clickX[1]), truncToInt(tools.clickY[1])}, std::nullopt, click);
        }
        return true;
    }
    if (tools.clickCount != 3) return false;
    if (ctx.paintCount() == tools.bandPaintCounter)
        drawBandSegments({truncToInt(tools.clickX[1]), truncToInt(tools.clickY[1])},
                         Point{truncToInt(tools.clickX[2]), truncToInt(tools.clickY[2])}, std::nullopt);
    tools.clickCount = 1;
    tools.clickX[2] = click.x;
    tools.clickY[2] = click.y;
    tools.clickX[0] = ctx.path().currentPoint().x;
    tools.clickY[0] = ctx.path().currentPoint().y;
    mirrorAboutLine({truncToInt(tools.clickX[1]), truncToInt(tools.clickY[1])}, click);
    tools.toolMode = ToolMode::Select;
    ctx.host().invalidate(true);
    return true;
}

void ToolsFeature::releasePointBuffers() {
    for (std::vector<Point>& buffer : pointBuffers)
        std::vector<Point>().swap(buffer);
}

// --- Edit tools -------------------------------------------------------------------------------

void ToolsFeature::installEditTool(std::unique_ptr<EditTool> tool) {
    removeEditTool();
    editTool = std::move(tool);
}

void ToolsFeature::removeEditTool() {
    if (!editTool) return;
    if (editToolCallDepth > 0)
        retiredEditTools.push_back(std::move(editTool));
    else
        editTool.reset();
}

void ToolsFeature::callEditTool(const std::function<void(EditTool&)>& call) {
    ++editToolCallDepth;
    call(*editTool);
    --editToolCallDepth;
    if (editToolCallDepth == 0) retiredEditTools.clear();
}

} // namespace korva
