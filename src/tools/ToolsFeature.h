#pragma once
// The drawing tools of a pattern window: the tool commands, how clicks become the points of
// the element under construction, the rubber bands, committing elements to the document,
// the wave and arch runs and the fills the tools trigger, the interactive edit tools, and the
// hand-over of clicks to the transform modes. It owns ToolState and reaches the rest of the
// window through ViewContext only. It does not paint the pattern and does not decide where
// the mouse goes first (the window routes an armed zoom and Modify elsewhere). While Modify
// re-routes the path, what the tools commit goes in front of the element Modify names.

#include "context/ViewContext.h"
#include "resources/CommandId.h"
#include "tools/EditTool.h"
#include "tools/ToolState.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korva {

struct Arch;

class ToolsFeature {
  public:
    explicit ToolsFeature(ViewContext& context) : ctx(context) {}
    ToolsFeature(const ToolsFeature&) = delete;
    ToolsFeature& operator=(const ToolsFeature&) = delete;

    const ToolState& state() const { return tools; }

    // --- Commands: the nine tools and Select, the curve parameters, the fills -----------------
    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;

    // --- Mouse, at view points (the window has added the scroll position) --------------------
    bool hasEditTool() const { return editTool != nullptr; }
    void leftButtonDown(Point view, KeyFlags flags);
    void leftButtonUp();
    void rightButtonDown(Point view, KeyFlags flags);
    // The move with the keys held; `position` is the raw view point.
    void mouseMove(Point view, KeyFlags flags);
    // The mouse point of the last move, for the status panes.
    void noteMouse(Point view) { tools.mousePoint = view; }

    // A snapped click in view coordinates through the tool in toolMode; false when the click
    // was ignored (a repeated point, or nothing to do in this state).
    bool toolClick(Point click);

    // The transform and editing commands put the tools into their modes (Move, Rotate, the
    // mirror line, a vertex drag, an Undo running).
    void enterMode(ToolMode mode) { tools.toolMode = mode; }

    // --- What Modify's re-route runs through -------------------------------------------------
    // A click as the drawing tools take it: kept as the raw click, snapped, then through the
    // tool in toolMode.
    void clickAt(Point view);
    // The next element starts at a view point with one click less: P0, the band and the last
    // click go there and clickCount is 1.
    void continueChainFrom(Point view);
    // The same from a model point, kept exactly where it maps: a chain start rounded to the
    // pixel would come back a unit off below zoom 1.
    void continueChainFromModel(Point model);
    // The rubber band of the tool in toolMode to a point already on the grid.
    void drawBandTo(Point position);
    // A Line from P0 to a model point, whatever the tool was; the Line tool stays.
    void commitLineToModel(Point model);

    // True when the tool in force takes a typed point as its next click.
    bool takesTypedPoint() const;

    // Ends the current tool as the right button does, keeping the chain of the path.
    void endToolKeepingChain();
    // Escape: an edit tool goes; otherwise the tool ends keeping the chain.
    void escape();
    // What a new pattern in the window starts with: Select, no pending clicks, no armed fill,
    // no interactive tool.
    void reset();
    // The chain of the next element starts at a view point: P0, the band and the last click.
    void restartChainAt(Point view);
    // After a zoom change from the given factors: the pending tool points follow, so that
    // they still stand for the same model points.
    void rescalePendingPoints(float oldZoomX, float oldZoomY);
    // What a paint left: the tool pen the grid went through and, when the pattern has an end,
    // the point the next element starts from.
    void paintLeft(const Pen& gridPen, std::optional<Point> pathEnd);
    // Sets drawColour and drawPenStyle for the tool in toolMode; returns the pen.
    Pen selectToolPen();

    // The view owns the installed edit tool. Installing another or removing it deletes the
    // old one, at once or, while one of its own operations runs, when that returns.
    void installEditTool(std::unique_ptr<EditTool> tool);
    void removeEditTool();
    const EditTool* installedEditTool() const { return editTool.get(); }

    // The mapped points of the elements, one list per point role and family, filled before a
    // vertex drag or a Move or Rotate preview; they grow with the pattern.
    // Whoever starts a drag fills them (see PointBuffers.h for the roles).
    const std::vector<Point>& pointBuffer(std::size_t role) const { return pointBuffers[role]; }
    std::vector<Point>& pointBufferForDrag(std::size_t role) { return pointBuffers[role]; }
    // Moves the grabbed vertices of a Modify drag to a view point, erasing and redrawing
    // each grabbed element in not-xor.
    void dragGrabbedPoints(Point to);
    // Fills the buffers from the elements whose state marks a grabbed vertex, at their view
    // points, numbered as PointBuffers.h says.
    void fillDragBuffers();
    void releasePointBuffers();

  private:
    // Clicks of each tool.
    bool acceptClick(Point click);
    bool acceptFirstTwoPoints(Point click);
    bool samePatternPoint(Point click, double x, double y) const;
    bool clickStraightTool(Point click);
    bool clickArcTool(Point click);
    bool clickArchTool(Point click);
    bool clickLineCurveTool(Point click);
    void continueAfterCurveRun(Point click);
    bool clickMirrorLine(Point click);
    bool clickMove(Point click);
    bool clickRotate(Point click);
    void chainAfterCommit(Point end);

    // Committing (ToolsCommit.cpp): a Line, Step or CStep by toolMode from P0 to P1, or an Arc
    // from start through x[1], y[1] to end (the integer end the drawing stops at). They draw
    // it and put it into the document; chaining is the caller's.
    void commitStraight(double x0, double y0, double x1, double y1);
    void commitArc(const double x[3], const double y[3], Point end);
    std::int32_t insertCommitted(PatternElement element);
    Pen toolPen() const;

    // Rubber bands (ToolsBands.cpp).
    void drawRubberBand(Point position, bool repainted);
    void drawBandSegments(Point from, std::optional<Point> eraseTo, std::optional<Point> drawTo);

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

    // Where clicks go in the transform modes (ToolsPlaceholders.cpp): the operations
    // themselves come with those features.
    void translateAll(Point from, Point to);
    void rotatePattern(Point target);
    void mirrorAboutLine(Point p1, Point p2);
    void drawMovePreview(Point mouse, bool eraseFirst);
    void drawRotatePreview(Point mouse, bool eraseFirst);

    // True while Modify re-routes the path: commits go in front of the element it names and
    // leave the end of the path alone.
    bool rerouting() const { return ctx.rerouteBefore().has_value(); }
    void callEditTool(const std::function<void(EditTool&)>& call);

    ViewContext& ctx;
    ToolState tools;
    std::unique_ptr<EditTool> editTool;
    // Edit tools taken out while one of their own operations runs (a tool that finishes
    // removes itself): they are deleted when that operation has returned.
    std::vector<std::unique_ptr<EditTool>> retiredEditTools;
    int editToolCallDepth = 0;
    std::vector<Point> pointBuffers[9];
};

} // namespace korva
