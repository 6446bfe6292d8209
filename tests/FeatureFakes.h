/*
 * The fakes work together the way a window wires a feature. FakeContext gives out a ScriptedHost
 * as the host, and the role fakes are handed in beside it. Most fakes only count calls, or log
 * them as strings, so a test can check the order of calls. FakeModes keeps the pointer mode it was
 * switched to and cancels it on returnToTool. This is how a feature's takeBack gets run when the
 * feature leaves its armed mode.
 */
#pragma once
// Small fakes of what a feature of a pattern window is handed: the context every feature
// sees and each role, recording what the feature asked of them. A feature test builds the
// feature on these alone, with no window around it, and checks what belongs to the feature.

#include "context/Roles.h"
#include "context/ViewContext.h"
#include "view/ScriptedHost.h"

#include <optional>
#include <string>
#include <vector>

namespace korva::test {

class FakeContext : public ViewContext {
  public:
    CMyDoc doc;
    ScriptedHost scripted;
    // mapping() returns this value as set. Nothing in the fakes changes it when a feature zooms,
    // so a test that needs other factors sets it by hand.
    ViewMapping map{1.0f, 1.0f};
    PathState ends;
    // paintCount() returns this. A test raises it to stand for a repaint, so a zoom frame drawn at
    // the old count is treated as already wiped and is not drawn again to erase it.
    std::int64_t paints = 0;
    bool preview = false;

    struct Drawn {
        std::vector<Segment> segments;
        RasterMode mode = RasterMode::Copy;
    };
    // Each call is kept with its raster mode, so a test can tell a drawing from the erase of the
    // same segments.
    std::vector<Drawn> segmentsDrawn;
    std::vector<Point> markers;
    std::vector<ViewEvent> events;
    std::vector<RulerKind> rulerKinds;

    CMyDoc& document() override { return doc; }
    const CMyDoc& document() const override { return doc; }
    ViewHost& host() override { return scripted; }
    ViewMapping mapping() const override { return map; }
    PathState& path() override { return ends; }
    std::int64_t paintCount() const override { return paints; }
    bool previewShown() const override { return preview; }
    void drawSegments(const std::vector<Segment>& segments, const Pen&, RasterMode mode) override {
        segmentsDrawn.push_back({segments, mode});
    }
    void drawArcPreview(const double[3], const double[3], Point, bool) override {}
    void drawVertexMarker(Point at, int, bool) override { markers.push_back(at); }
    void drawElement(const PatternElement&, RasterMode) override {}
    // Only the ruler kind is kept; the point is dropped.
    void notifyRulers(RulerKind kind, Point) override { rulerKinds.push_back(kind); }
    void announce(const ViewEvent& event) override { events.push_back(event); }

    // This is true when any recorded event has the kind. For example, ZoomChanged is recorded
    // after a feature's setZoom.
    bool announced(ViewEvent::Kind kind) const {
        for (const ViewEvent& event : events)
            if (event.kind == kind) return true;
        return false;
    }
};

// A pointer message at a view point off the grid, as the window works one out.
inline PointerEvent pointerAt(Point view) {
    PointerEvent event;
    event.view = view;
    // All three points are the same view point, as at zoom 1 with no snapping, so a test need not
    // work out model or snapped points.
    event.snapped = view;
    event.model = view;
    return event;
}

// The window's modes as a feature sees them: a tool code, and a log of what was asked.
class FakeModes : public ModeRole {
  public:
    ToolMode code = ToolMode::Select;
    std::optional<ToolMode> operation;
    std::vector<std::string> log;
    PointerMode* overlay = nullptr;

    // A running operation hides the chosen tool code until endOperation resets it.
    ToolMode toolMode() const override { return operation ? *operation : code; }
    void chooseTool(ToolMode next) override {
        log.push_back("choose " + std::to_string(static_cast<int>(next)));
        code = next;
    }
    // As the window does with no re-route under way.
    void selectTool() override { chooseTool(ToolMode::Select); }
    void switchTo(PointerMode& mode) override {
        log.push_back("switchTo");
        overlay = &mode;
    }
    void returnToTool() override {
        log.push_back("returnToTool");
        // The overlay is cleared before its cancel runs. A cancel that comes back into
        // returnToTool then finds nothing to cancel and logs only a second entry.
        if (PointerMode* left = overlay) {
            overlay = nullptr;
            left->cancel();
        }
    }
    void endToolKeepingChain() override {
        log.push_back("endTool");
        // The tool code goes back to Select, but a running operation is kept.
        code = ToolMode::Select;
    }
    void escapeTools() override { log.push_back("escape"); }
    void clickTypedPoint(Point view) override {
        log.push_back("typed " + std::to_string(view.x) + "," + std::to_string(view.y));
    }
    void beginOperation(ToolMode next) override {
        log.push_back("begin " + std::to_string(static_cast<int>(next)));
        operation = next;
    }
    void endOperation() override {
        log.push_back("end");
        operation.reset();
    }
};

// A chain with no drawing tool behind it: the calls are logged, the chain is plain data.
class FakeChain : public ChainRole {
  public:
    ClickChain clicks;
    std::vector<std::string> log;

    ClickChain& chain() override { return clicks; }
    const ClickChain& chain() const override { return clicks; }
    void restartChainAt(Point view) override {
        // Only the first click slot and the band and click points are set. clickCount is left as
        // it was.
        log.push_back("restart " + text(view));
        clicks.clickX[0] = view.x;
        clicks.clickY[0] = view.y;
        clicks.bandPoint = view;
        clicks.clickPoint = view;
    }
    void continueChainFrom(Point view) override {
        restartChainAt(view);
        // The restart entry is replaced, so one call leaves exactly one log line.
        log.back() = "continue " + text(view);
        clicks.clickCount = 1;
    }
    // At zoom 1, where a model point is its own view point.
    void continueChainFromModel(Point model) override {
        // Each layer overwrites the last log entry. For example, continueChainFromModel({3,4})
        // leaves just "continueModel 3,4" and sets clickCount to 1.
        continueChainFrom(model);
        log.back() = "continueModel " + text(model);
    }
    void toolClickAt(Point view) override { log.push_back("click " + text(view)); }
    void drawToolBand(Point position) override { log.push_back("band " + text(position)); }
    void commitLineToModel(Point model) override { log.push_back("line " + text(model)); }
    Pen currentToolPen() override { return {}; }
    Point followMouse(Point view, bool& repainted) override {
        // The fake never reports a repaint and returns the point unchanged.
        repainted = false;
        clicks.mousePoint = view;
        return view;
    }
    void drawBand(Point from, std::optional<Point> eraseTo, std::optional<Point> drawTo) override {
        // For example, from {1,2} with eraseTo {3,4} and no drawTo, this logs "drawBand 1,2 -3,4".
        log.push_back("drawBand " + text(from) + (eraseTo ? " -" + text(*eraseTo) : "") +
                      (drawTo ? " +" + text(*drawTo) : ""));
    }
    static std::string text(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};

class FakeDragPreview : public DragPreviewRole {
  public:
    int filled = 0;
    int released = 0;
    std::vector<Point> moves;
    void fillDragBuffers() override { ++filled; }
    void dragGrabbedPoints(Point to) override { moves.push_back(to); }
    void releaseDragBuffers() override { ++released; }
};

class FakeGrid : public GridRole {
  public:
    // Snapping to a square grid of this step when on.
    int step = 0;
    bool shown = true;
    void snapPoint(Point& point) const override {
        if (step <= 0) return;
        // Integer division rounds toward zero. With step 10, {27,-13} becomes {20,-10}, not
        // {20,-20}.
        point = {point.x / step * step, point.y / step * step};
    }
    bool gridShown() const override { return shown; }
    // Hiding the grid, as Show all does through showGrid(false), also turns snapping off.
    bool snapping() const override { return shown && step > 0; }
    void showGrid(bool show) override { shown = show; }
};

class FakeSelection : public SelectionRole {
  public:
    bool selected = false;
    std::vector<Point> picks;
    int cleared = 0;
    bool selectionActive() const override { return selected; }
    // cleared counts every call, even when nothing was selected.
    void clearSelection() override {
        selected = false;
        ++cleared;
    }
    void pickAt(Point click) override { picks.push_back(click); }
    void clearPicks() override {}
};

class FakeModify : public ModifyRole {
  public:
    bool on = false;
    bool waiting = false;
    std::optional<std::int32_t> before;
    bool modifyActive() const override { return on; }
    bool modifyPending() const override { return waiting; }
    std::optional<std::int32_t> rerouteBefore() const override { return before; }
};

class FakeFileSettings : public FileSettingsRole {
  public:
    std::optional<PatternSettings> answer;
    int taken = 0;
    int refreshed = 0;
    void takeFileSettings() override { ++taken; }
    void refreshCoordinatePane() override { ++refreshed; }
    // The stored answer is handed back as it is; it is empty unless a test sets it.
    std::optional<PatternSettings> askPatternParameters() override { return answer; }
};

class FakeKeys : public KeysRole {
  public:
    KeyFlags held;
    KeyFlags heldModifiers() const override { return held; }
};

class FakeImage : public ImageRole {
  public:
    bool shown = false;
    int movedHome = 0;
    bool backgroundImageShown() const override { return shown; }
    void moveImageToStart() override { ++movedHome; }
};

class FakeScroll : public ScrollRole {
  public:
    Size total{1000, 1000};
    // This is a fixed size; nothing here changes it.
    Size totalScrollSize() const override { return total; }
};

} // namespace korva::test
