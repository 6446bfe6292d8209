// The drawing tools' side of the pointer: how a click becomes a point of the element under
// construction, the chain the modes share, and the edit tool. Committing the element is in
// ToolsCommit.cpp, the rubber bands in ToolsBands.cpp.

#include "tools/ToolsFeature.h"

#include "model/Geometry.h"
#include "settings/ColourSettings.h"

namespace korva {

ToolsFeature::ToolsFeature(ViewContext& context, GridRole& gridRole, ModeRole& modeRole)
    : ctx(context), grid(gridRole),
      modes(modeRole), drawingTools{&lineTool,   &stepTool, &cStepTool, &arcTool,  &sCurveTool,
                                    &wCurveTool, &archTool, &sLineTool, &wLineTool} {}

void ToolsFeature::registerModes(ModeRegistry& registry) {
    registry.add(lineTool, CommandId::Line);
    registry.add(arcTool, CommandId::Arc);
    registry.add(archTool, CommandId::Arch);
    registry.add(stepTool, CommandId::Step);
    registry.add(cStepTool, CommandId::CStep);
    registry.add(wLineTool, CommandId::WLine);
    registry.add(sCurveTool, CommandId::SCurve);
    registry.add(wCurveTool, CommandId::WCurve);
    registry.add(sLineTool, CommandId::SLine);
}

DrawingTool* ToolsFeature::drawingTool() const {
    for (DrawingTool* tool : drawingTools)
        if (tool->code() == tools.toolMode) return tool;
    return nullptr;
}

// --- Commands -----------------------------------------------------------------------------

bool ToolsFeature::onCommand(CommandId id) {
    if (id == CommandId::CurveParameters) return onCurveCommand();
    if (fillCommandState(id)) return onFillCommand(id);
    return false;
}

std::optional<ViewCommandState> ToolsFeature::commandState(CommandId id) const {
    if (id == CommandId::CurveParameters) return ViewCommandState{};
    return fillCommandState(id);
}

void ToolsFeature::onViewEvent(const ViewEvent& event) {
    switch (event.kind) {
    case ViewEvent::Kind::PatternReplaced: reset(); break;
    case ViewEvent::Kind::ZoomChanged: rescalePendingPoints(event.oldZoomX, event.oldZoomY); break;
    case ViewEvent::Kind::ModeChanged: tools.toolMode = event.mode; break;
    case ViewEvent::Kind::SettingsChanged: break;
    }
}

Pen ToolsFeature::selectToolPen() {
    const ColourSettings& palette = colours();
    const DrawingTool* tool = drawingTool();
    const DrawingTool::Ink ink = tool ? tool->ink() : DrawingTool::Ink::Arc;
    tools.drawPenStyle =
        static_cast<std::int32_t>(ink == DrawingTool::Ink::Step ? PenStyle::Dash : PenStyle::Solid);
    tools.drawColour = ink == DrawingTool::Ink::Step   ? palette.Crstep
                       : ink == DrawingTool::Ink::Line ? palette.Crline
                                                       : palette.CrArc;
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

// --- The pointer ----------------------------------------------------------------------------

void ToolsFeature::clickAt(Point view) {
    const Point bandBefore = tools.bandPoint;
    tools.clickPoint = view;
    Point click = view;
    grid.snapPoint(click);
    tools.bandPoint = click;
    // An ignored click leaves the band where it is on the window.
    if (!toolClick(click)) tools.bandPoint = bandBefore;
}

void ToolsFeature::endChain() {
    tools.hasElements = hasDrawableEntries(ctx.document().elements());
    if (!tools.hasElements) tools.clickCount = 0;
    // The unfinished third point goes; the next element starts again at P0. The mirror line
    // also waits with a count of 3, and would leave the next tool stuck on it.
    if (tools.clickCount == 3) tools.clickCount = 1;
    tools.bandPoint = ctx.path().currentPoint();
    tools.clickPoint = ctx.path().currentPoint();
    ctx.host().invalidate(true);
}

void ToolsFeature::reset() {
    tools.clickCount = 0;
    tools.clickX = {};
    tools.clickY = {};
    tools.fillKind = FillKind::None;
    tools.fillStage = 0;
    tools.fillBoundaryNotes = 0;
    releaseDragBuffers();
    removeEditTool();
    tools.hasElements = hasDrawableEntries(ctx.document().elements());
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

void ToolsFeature::drawToolBand(Point position) {
    tools.mousePoint = position;
    const bool repainted = ctx.paintCount() != tools.bandPaintCounter;
    tools.bandPaintCounter = ctx.paintCount();
    if (tools.clickCount == 0) return;
    if (DrawingTool* tool = drawingTool()) tool->band(position, repainted);
}

void ToolsFeature::commitLineToModel(Point model) {
    modes.chooseTool(ToolMode::Line);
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
    commitStraight(ElementKind::Line, tools.clickX[0], tools.clickY[0], x, y);
    chainAfterCommit(view);
}

// --- Clicks ---------------------------------------------------------------------------------

bool ToolsFeature::toolClick(Point click) {
    DrawingTool* tool = drawingTool();
    return tool != nullptr && tool->click(click);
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

bool ToolsFeature::clickStraightTool(Point click, ElementKind kind) {
    if (!acceptClick(click)) return false;
    if (tools.clickCount < 2) return true;
    commitStraight(kind, tools.clickX[0], tools.clickY[0], tools.clickX[1], tools.clickY[1]);
    chainAfterCommit(click);
    return true;
}

// Arc, SCurve and WCurve: start, a second point, then the third point that the band follows.
bool ToolsFeature::clickArcTool(Point click, bool arc) {
    if (tools.clickCount < 2) {
        const bool newPath = tools.clickCount == 0 && ctx.document().empty();
        if (!acceptFirstTwoPoints(click)) return false;
        if (newPath && !arc) {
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
    if (arc) {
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
        drawBand({truncToInt(tools.clickX[0]), truncToInt(tools.clickY[0])}, click, std::nullopt);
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

void ToolsFeature::releaseDragBuffers() {
    for (std::vector<Point>& buffer : pointBuffers)
        std::vector<Point>().swap(buffer);
}

// --- Edit tools -------------------------------------------------------------------------------

void ToolsFeature::installEditTool(std::unique_ptr<EditTool> tool) {
    // Taking the pointer cancels the mode in force, an edit tool installed before included.
    modes.switchTo(editMode);
    retireEditTool();
    editTool = std::move(tool);
}

void ToolsFeature::removeEditTool() {
    if (!editTool) return;
    modes.returnToTool();
    retireEditTool();
}

void ToolsFeature::retireEditTool() {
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
