#pragma once
// A pattern window for the tool tests: the view on a scripted host whose window device
// contexts record what they are sent, already painted once (the clipping window of the bands
// comes from the last paint), with snapping off unless a test turns it on.

#include "ViewFixture.h"
#include "RecordingDeviceContext.h"

#include "settings/ColourSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace korva::test {

struct DrawnLine {
    Point from;
    Point to;
    Pen pen;
    RasterMode mode = RasterMode::Copy;
    friend bool operator==(const DrawnLine& a, const DrawnLine& b) {
        return a.from == b.from && a.to == b.to && a.mode == b.mode && a.pen.colour == b.pen.colour &&
               a.pen.style == b.pen.style && a.pen.width == b.pen.width;
    }
};

struct DrawnDisc {
    Rect bounds;
    RasterMode mode = RasterMode::Copy;
};

// What every window device context of the view was sent, in order.
struct WindowRecord {
    std::vector<DrawnLine> lines;
    std::vector<DrawnDisc> discs;
    int contexts = 0;
    void clear() {
        lines.clear();
        discs.clear();
        contexts = 0;
    }
    std::vector<DrawnLine> linesIn(RasterMode mode) const {
        std::vector<DrawnLine> found;
        for (const DrawnLine& line : lines)
            if (line.mode == mode) found.push_back(line);
        return found;
    }
};

class RecordingWindowDC final : public StateKeepingDC {
  public:
    explicit RecordingWindowDC(WindowRecord& record) : record_(record) { ++record_.contexts; }

  private:
    void recordLine(Point from, Point to) override { record_.lines.push_back({from, to, pen(), rasterMode()}); }
    void recordEllipse(const Rect& bounds) override { record_.discs.push_back({bounds, rasterMode()}); }

    WindowRecord& record_;
};

struct ToolsFixture : ViewFixture {
    WindowRecord window;

    explicit ToolsFixture(int machine = 0, int grid = 0) : ViewFixture(2) {
        colours() = ColourSettings{};
        host.windowDCFactory = [this] { return std::make_unique<RecordingWindowDC>(window); };
        host.bar[BarCombo::Machine] = machine;
        host.bar[BarCombo::GridSystem] = grid;
        paint();
        view->machine().setSnapToGrid(false);
        window.clear();
        host.clearRecords();
    }

    // A paint of the window, which wipes whatever the tools drew on it.
    void paint() {
        WindowRecord painted;
        RecordingWindowDC dc(painted);
        view->OnDraw(dc);
    }

    // Mouse messages at view points (the window is not scrolled, so client = view).
    void click(Point at) {
        view->onLeftButtonDown(at, KeyFlags{true});
        view->onLeftButtonUp(at, KeyFlags{});
    }
    void move(Point to) { view->onMouseMove(to); }
    void rightClick(Point at = {}) { view->onRightButtonDown(at, KeyFlags{false, true}); }
    void tool(CommandId command) { ASSERT_TRUE(view->onCommand(command)); }
    // Moves to each point and clicks there, as a user draws.
    void draw(const std::vector<Point>& points) {
        for (const Point& point : points) {
            move(point);
            click(point);
        }
    }

    std::vector<PatternElement> elements() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = asElement(entry)) found.push_back(*element);
        return found;
    }
};

} // namespace korva::test
