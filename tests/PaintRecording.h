#pragma once
// What the painting tests share: the fabric and marker colours, and a device context that
// only remembers each line and disc it is sent (with pen, brush and raster mode) and every
// moveTo. Window device contexts, which a window drops after each drawing, can write into
// lists the test keeps.

#include "RecordingDeviceContext.h"
#include "platform/qt/QtDeviceContext.h"

#include <QImage>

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

// The colour (0x00BBGGRR) an image showing the view from `scroll` has at a view point, or
// Fabric off the image.
inline Colour colourAt(const QImage& image, Point scroll, std::int32_t viewX, std::int32_t viewY) {
    const int x = viewX - scroll.x;
    const int y = viewY - scroll.y;
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return Fabric;
    const QRgb pixel = image.pixel(x, y);
    return static_cast<Colour>(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

inline int countOfColour(const QImage& image, Colour colour) {
    const std::uint32_t wanted = rgbOfColour(colour);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == wanted) ++count;
    return count;
}

} // namespace korva::paint_test
