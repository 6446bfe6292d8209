#pragma once
// The device context of a pattern window or a printer, over Qt.
//
// On a window it draws into the window's backing image (QImage::Format_RGB32), which the
// widget shows on its paint, so drawing between two paints (rubber bands, markers, not-xor
// previews) stays on the image as on a screen device context. One-pixel pens in copy and
// not-xor mode are drawn by our own LineRasterizer straight into the image: QPainter paints
// the end pixel of a line and costs about ten times as much per short segment. Fills, focus
// frames and stretched bitmaps are plain pixel loops too. Wide pens, ellipses, rectangles
// with wide pens and text go through QPainter; in not-xor mode their shapes are painted into
// a scratch mask first and then combined with the image pixel by pixel, so the outline and
// the inside of a shape each flip a pixel exactly once.
//
// On a printer (any QPainter the caller has begun) everything goes through that painter;
// not-xor draws as copy there, and focus frames are not drawn. An image of another format
// than RGB32 is treated the same way.
//
// The hundredths-of-an-inch mode puts the window origin on the device origin (the top-left
// pixel of the image, the top-left corner of the printable area) with y growing upwards, so
// the device shows logical y from 0 down to minus its height in hundredths.
//
// It does not own the image or the painter; both must outlive it and the image must not be
// resized, reassigned or painted on by anyone else while it exists. Make one per drawing
// (a paint, a mouse move) as a screen device context would be.

#include "platform/DeviceContext.h"
#include "platform/LineRasterizer.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <memory>
#include <span>
#include <vector>

class QPainter;
class QPen;

namespace korva {

class QtDeviceContext final : public DeviceContext {
public:
    // A window's backing image.
    explicit QtDeviceContext(QImage& image);
    // A painter the caller has begun on a printer or any other device; its state is
    // restored when this context ends.
    explicit QtDeviceContext(QPainter& painter);
    ~QtDeviceContext() override;

    QtDeviceContext(const QtDeviceContext&) = delete;
    QtDeviceContext& operator=(const QtDeviceContext&) = delete;

    void setMapMode(MapMode mode) override;
    MapMode mapMode() const override { return mapMode_; }
    void setWindowOrigin(Point origin) override { origin_ = origin; }
    Point windowOrigin() const override { return origin_; }
    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }

    void setRasterMode(RasterMode mode) override;
    RasterMode rasterMode() const override { return rasterMode_; }
    void selectPen(const Pen& pen) override;
    void selectBrush(const Brush& brush) override { brush_ = brush; }

    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;
    Point currentPosition() const override { return current_; }
    void polyline(std::span<const Point> points) override;
    void ellipse(const Rect& bounds) override;
    void rectangle(const Rect& bounds) override;
    void fillRect(const Rect& bounds, Colour colour) override;
    void focusRect(const Rect& bounds) override;
    void stretchBitmap(const Bitmap& bitmap, const Rect& source, const Rect& target) override;
    void setFont(const TextFont& font) override { font_ = font; }
    void setTextColour(Colour colour) override { textColour_ = colour; }
    void setTextAlign(TextAlign align) override { textAlign_ = align; }
    void textOut(std::int32_t x, std::int32_t y, const std::string& utf8) override;

    Rect clipBox() const override;

    // The device pixels drawn on since this context was made (clipped to the device), for
    // the window to repaint just that part.
    QRect touchedRect() const;

    // A device point of a logical one, in the current map mode and origin (not rounded).
    double deviceX(double logicalX) const;
    double deviceY(double logicalY) const;

private:
    struct DeviceRect {
        double left, top, right, bottom; // normalised: left <= right, top <= bottom; right and bottom excluded
    };

    bool fastPixels() const { return pixels_.pixels != nullptr; }
    void releasePainter();
    // A null image or a device of no size takes every call and draws nothing.
    bool drawable() const { return deviceWidth_ > 0 && deviceHeight_ > 0; }
    QPainter& painter();
    DeviceRect toDevice(const Rect& bounds) const;
    std::int64_t devicePixel(double v) const;
    std::int64_t devicePixelX(std::int32_t x) const;
    std::int64_t devicePixelY(std::int32_t y) const;
    int devicePenWidth() const;
    QPen qtPen() const;
    void touch(double left, double top, double right, double bottom);
    // Right and bottom excluded.
    void touchPixels(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void drawLineWithPainter(double x0, double y0, double x1, double y1);
    // Paints a shape in not-xor: `drawShape` paints the outline in pen-mask colour and the
    // inside in brush-mask colour on a scratch painter whose coordinates are device pixels.
    template <class DrawShape>
    void notXorShape(const QRect& deviceBounds, DrawShape drawShape);
    void fillDeviceRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                        std::uint32_t rgb, RasterMode mode);
    QFont qtFont() const;

    QImage* image_ = nullptr;
    QPainter* externalPainter_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    PixelSurface pixels_;
    LineRasterizer rasterizer_;
    QImage mask_;
    std::vector<std::int64_t> devicePoints_; // a polyline's points in device pixels, x and y
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
    int dpiX_ = 96;
    int dpiY_ = 96;
    bool rasterOpsOnPainter_ = false;

    MapMode mapMode_ = MapMode::Text;
    Point origin_;
    RasterMode rasterMode_ = RasterMode::Copy;
    Pen pen_;
    Brush brush_;
    TextFont font_;
    Colour textColour_ = 0;
    TextAlign textAlign_ = TextAlign::Left;
    Point current_;
    std::int64_t touchedLeft_ = 0, touchedTop_ = 0, touchedRight_ = 0, touchedBottom_ = 0; // empty
};

// 0x00BBGGRR to 0x00RRGGBB.
constexpr std::uint32_t rgbOfColour(Colour colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

} // namespace korva
