#pragma once
// The drawing tools of a pattern window: the nine tools as pointer modes (DrawingTools.h),
// how clicks become the points of the element under construction, the rubber bands,
// committing elements to the document, the wave and arch runs and the fills the tools
// trigger, and the installed edit tool. It owns ToolState, whose click chain the other modes
// share through the chain role, and the point buffers of the previews. It does not paint the
// pattern and does not decide which mode has the pointer: the window does. While Modify
// re-routes the path, what the tools commit goes in front of the element Modify names.

#include "context/ModeRegistry.h"
#include "context/Roles.h"
#include "context/ViewContext.h"
#include "context/ViewEvents.h"
#include "resources/CommandId.h"
#include "tools/DrawingTools.h"
#include "tools/EditTool.h"
#include "tools/EditToolMode.h"
#include "tools/ToolState.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korva {

struct Arch;

class ToolsFeature final : public ChainRole, public DragPreviewRole, public ViewListener {
  public:
    ToolsFeature(ViewContext& context, GridRole& grid, ModeRole& modes);
    // Modify is made after the tools (it is handed their chain): the window introduces it
    // once both exist.
    void followReroutes(const ModifyRole& modify) { modifyRole = &modify; }
    ToolsFeature(const ToolsFeature&) = delete;
    ToolsFeature& operator=(const ToolsFeature&) = delete;

    const ToolState& state() const { return tools; }
    // The nine drawing tools with their commands.
    void registerModes(ModeRegistry& registry);

    // --- Commands: the curve parameters and the fills (the tools themselves are modes) -------
    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;

    // --- The pointer, at view points (the window has added the scroll position) -------------
    // The mouse point of the last move, for the status panes.
    void noteMouse(Point view) { tools.mousePoint = view; }
    // A move in a tool mode: the chain follows the mouse (snapped while the grid shows) and
    // the drawing tool in force stretches its band.
    void mouseMove(Point view);

    // A snapped click in view coordinates through the drawing tool in force; false when the
    // click was ignored (a repeated point, or nothing to do in this state).
    bool toolClick(Point click);

    // Ends the chain as the right button ends a tool: the unfinished third point goes and
    // the band and click go to the end of the path. The window then makes Select the tool.
    void endChain();
    // What a new pattern in the window starts with: no pending clicks, no armed fill, no
    // interactive tool, no buffers.
    void reset();
    // What a paint left: the tool pen the grid went through and, when the pattern has an end,
    // the point the next element starts from.
    void paintLeft(const Pen& gridPen, std::optional<Point> pathEnd);
    // Sets drawColour and drawPenStyle for the tool in force; returns the pen.
    Pen selectToolPen();

    // --- ChainRole ------------------------------------------------------------------------
    ClickChain& chain() override { return tools; }
    const ClickChain& chain() const override { return tools; }
    void restartChainAt(Point view) override;
    void continueChainFrom(Point view) override;
    void continueChainFromModel(Point model) override;
    void toolClickAt(Point view) override { clickAt(view); }
    void drawToolBand(Point position) override;
    void commitLineToModel(Point model) override;
    Pen currentToolPen() override { return selectToolPen(); }
    Point followMouse(Point view, bool& repainted) override;
    void drawBand(Point from, std::optional<Point> eraseTo, std::optional<Point> drawTo) override;

    // --- DragPreviewRole: the mapped points of the elements, one list per point role and
    // family, filled before a vertex drag or a transform preview; they grow with the pattern
    // (see PointBuffers.h for the roles) ------------------------------------------------------
    void fillDragBuffers() override;
    // Moves the grabbed vertices of a Modify drag to a view point, erasing and redrawing
    // each grabbed element in not-xor.
    void dragGrabbedPoints(Point to) override;
    void releaseDragBuffers() override;
    const std::vector<Point>& pointBuffer(std::size_t role) const { return pointBuffers[role]; }
    std::vector<Point>& pointBufferForDrag(std::size_t role) { return pointBuffers[role]; }

    // --- Events: a new pattern starts afresh; a zoom carries the pending points over; the
    // mode code follows the window's ---------------------------------------------------------
    void onViewEvent(const ViewEvent& event) override;

    // --- The edit tool: installed, it takes the pointer as a mode of its own. Installing
    // another or removing it deletes the old one, at once or, while one of its own operations
    // runs, when that returns ---------------------------------------------------------------------
    void installEditTool(std::unique_ptr<EditTool> tool);
    void removeEditTool();
    const EditTool* installedEditTool() const { return editTool.get(); }
    bool hasEditTool() const { return editTool != nullptr; }
    EditToolMode& editToolMode() { return editMode; }

  private:
    friend class DrawingTool;
    friend class StraightTool;
    friend class ArcTool;
    friend class ArchTool;
    friend class LineCurveTool;
    friend class EditToolMode;

    // The drawing tool in force, none when the tool is not one of the nine.
    DrawingTool* drawingTool() const;
    // A click as the drawing tools take it: kept as the raw click, snapped, then through the
    // drawing tool.
    void clickAt(Point view);

    // Clicks of each family.
    bool acceptClick(Point click);
    bool acceptFirstTwoPoints(Point click);
    bool samePatternPoint(Point click, double x, double y) const;
    bool clickStraightTool(Point click, ElementKind kind);
    // `arc`: the Arc tool itself, which commits at the third click; SCurve and WCurve run
    // arches along the guide instead.
    bool clickArcTool(Point click, bool arc);
    bool clickArchTool(Point click);
    bool clickLineCurveTool(Point click);
    void continueAfterCurveRun(Point click);
    void chainAfterCommit(Point end);

    // Committing (ToolsCommit.cpp): a Line or a Step of `kind` from P0 to P1, or an Arc from
    // start through x[1], y[1] to end (the integer end the drawing stops at). They draw it and
    // put it into the document; chaining is the caller's.
    void commitStraight(ElementKind kind, double x0, double y0, double x1, double y1);
    void commitArc(const double x[3], const double y[3], Point end);
    std::int32_t insertCommitted(PatternElement element);
    Pen toolPen() const;
    void rescalePendingPoints(float oldZoomX, float oldZoomY);

    // Rubber bands of each family (ToolsBands.cpp).
    void straightBand(Point position, bool repainted);
    void arcBand(Point position, bool repainted, bool archHeight, bool stretchesThird);

    // Wave and arch runs (ToolsCurves.cpp).
    bool onCurveCommand();
    void generateLineCurve(double x0, double y0, double x1, double y1);
    void generateArcCurve(double x0, double y0, double x1, double y1, Point p2);
    void commitArches(const std::vector<Arch>& arches);

    // Fills (ToolsFills.cpp).
    bool onFillCommand(CommandId id);
    std::optional<ViewCommandState> fillCommandState(CommandId id) const;
    void noteFillBoundary(std::int32_t id);
    void generateFill();
    void disarmFill();
    void commitFillLine(Point from, Point to);

    // True while Modify re-routes the path: commits go in front of the element it names and
    // leave the end of the path alone.
    std::optional<std::int32_t> rerouteBefore() const {
        return modifyRole ? modifyRole->rerouteBefore() : std::nullopt;
    }
    bool rerouting() const { return rerouteBefore().has_value(); }
    void callEditTool(const std::function<void(EditTool&)>& call);
    // The edit tool goes (when its mode is left): deleted now, or after its own call returns.
    void retireEditTool();

    ViewContext& ctx;
    GridRole& grid;
    const ModifyRole* modifyRole = nullptr;
    ModeRole& modes;
    ToolState tools;
    StraightTool lineTool{*this, ToolMode::Line};
    StraightTool stepTool{*this, ToolMode::Step};
    StraightTool cStepTool{*this, ToolMode::CStep};
    ArcTool arcTool{*this, ToolMode::Arc};
    ArcTool sCurveTool{*this, ToolMode::SCurve};
    ArcTool wCurveTool{*this, ToolMode::WCurve};
    ArchTool archTool{*this, ToolMode::Arch};
    LineCurveTool sLineTool{*this, ToolMode::SLine};
    LineCurveTool wLineTool{*this, ToolMode::WLine};
    std::array<DrawingTool*, 9> drawingTools;
    EditToolMode editMode{*this};
    std::unique_ptr<EditTool> editTool;
    // Edit tools taken out while one of their own operations runs (a tool that finishes
    // removes itself): they are deleted when that operation has returned.
    std::vector<std::unique_ptr<EditTool>> retiredEditTools;
    int editToolCallDepth = 0;
    std::vector<Point> pointBuffers[9];
};

} // namespace korva
