#pragma once
// A device context that paints nothing and keeps the state a drawing sets (map mode, origin,
// raster mode, pen, brush, current position). The tests' recorders derive from it and keep
// only what their tests look at, through the record* hooks.

#include "platform/DeviceContext.h"

#include <cstddef>
#include <span>
#include <string>

namespace korva::test {

class StateKeepingDC : public DeviceContext {
public:
    int reportedDpi = 96;
    Rect clip{0, 0, 800, 600};

    void setMapMode(MapMode mode) override { mapMode_ = mode; }
    MapMode mapMode() const override { return mapMode_; }
    void setWindowOrigin(Point origin) override { origin_ = origin; }
    Point windowOrigin() const override { return origin_; }
    int dpiX() const override { return reportedDpi; }
    int dpiY() const override { return reportedDpi; }
    void setRasterMode(RasterMode mode) override { mode_ = mode; }
    RasterMode rasterMode() const override { return mode_; }
    void selectPen(const Pen& pen) override { pen_ = pen; }
    void selectBrush(const Brush& brush) override { brush_ = brush; }
    void moveTo(std::int32_t x, std::int32_t y) override {
        current_ = {x, y};
        recordMove(current_);
    }
    void lineTo(std::int32_t x, std::int32_t y) override {
        const Point from = current_;
        current_ = {x, y};
        recordLine(from, current_);
    }
    Point currentPosition() const override { return current_; }
    // Recorded as the moves and lines it stands for, and once as a whole.
    void polyline(std::span<const Point> points) override {
        if (points.empty()) return;
        recordPolyline(points);
        moveTo(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
    }
    void ellipse(const Rect& bounds) override { recordEllipse(bounds); }
    void rectangle(const Rect&) override {}
    void fillRect(const Rect&, Colour) override {}
    void focusRect(const Rect& bounds) override { recordFocusRect(bounds); }
    void stretchBitmap(const Bitmap&, const Rect&, const Rect&) override {}
    void setFont(const TextFont&) override {}
    void setTextColour(Colour) override {}
    void setTextAlign(TextAlign) override {}
    void textOut(std::int32_t, std::int32_t, const std::string&) override {}
    Rect clipBox() const override { return clip; }

    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }

protected:
    virtual void recordMove(Point) {}
    virtual void recordLine(Point, Point) {}
    virtual void recordPolyline(std::span<const Point>) {}
    virtual void recordEllipse(const Rect&) {}
    virtual void recordFocusRect(const Rect&) {}

private:
    MapMode mapMode_ = MapMode::Text;
    Point origin_{};
    RasterMode mode_ = RasterMode::Copy;
    Pen pen_{};
    Brush brush_{};
    Point current_{};
};

} // namespace korva::test
