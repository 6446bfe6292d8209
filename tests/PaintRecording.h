#pragma once
// What the painting tests share: the fabric and marker colours, and a device context that
// only remembers each line and disc it is sent (with pen, brush and raster mode) and every
// moveTo. Window device contexts, which a window drops after each drawing, can write into
// lists the test keeps.

#include "RecordingDeviceContext.h"

#include <vector>

namespace korva::paint_test {

inline constexpr Colour Fabric = 0xE6E6E6;
inline constexpr Colour Red = 0x0000FF;

struct RecordedLine {
    Point from;
    Point to;
    Pen pen;
    RasterMode mode = RasterMode::Copy;
};
struct RecordedEllipse {
    Rect bounds;
    Pen pen;
    Brush brush;
    RasterMode mode = RasterMode::Copy;
};

class RecordingDC final : public test::StateKeepingDC {
  public:
    std::vector<RecordedLine> lines;
    std::vector<Point> moves;
    std::vector<RecordedEllipse> ellipses;
    std::vector<RecordedLine>* lineSink = &lines;
    std::vector<RecordedEllipse>* ellipseSink = &ellipses;

  private:
    void recordMove(Point at) override { moves.push_back(at); }
    void recordLine(Point from, Point to) override { lineSink->push_back({from, to, pen(), rasterMode()}); }
    void recordEllipse(const Rect& bounds) override { ellipseSink->push_back({bounds, pen(), brush(), rasterMode()}); }
};

} // namespace korva::paint_test
