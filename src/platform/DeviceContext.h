#pragma once
// What the editing logic draws through: a screen-like device context. The window, the
// printer and korva-cli render each supply one; the painting code never knows which.
//
// Coordinates are logical units of the current map mode. In the text mode one unit is one
// device pixel and y grows downwards; in the hundredths-of-an-inch mode one unit is 0.01
// inch and y grows upwards, as on a printer device. In both modes the window origin (a
// logical point) lands on the device origin: the top-left pixel of a window, the top-left
// corner of a printer's printable area. With the origin at (0, 0) the visible part of the
// hundredths mode therefore has x >= 0 and y <= 0.
//
// Colours are 0x00BBGGRR values, as the colour settings store them.

#include "basics/Basics.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korva {

enum class RasterMode {
    Copy,    // the pen colour replaces the pixel
    NotXor,  // pixel := NOT(pixel XOR pen): drawing the same thing twice restores the pixels
};

enum class PenStyle : std::int32_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

// Width 0 is one device pixel in every map mode; other widths are logical units, so 0 and 1
// are the same in the text mode. As on a screen device, a pen of width 2 or more draws
// solid whatever its style, with round ends. Styled pens repeat their dash pattern in device
// pixels (dash 18 on 6 off, dot 3 on 3 off, dash-dot 9-6-3-6, dash-dot-dot 9-3-3-3-3-3) and
// carry it on from one line to the next while the lines join, also across a moveTo to the
// point where the pen already is (a polyline sent as moveTo/lineTo pairs); a moveTo
// elsewhere, selecting a pen or changing the raster mode starts the pattern afresh.
struct Pen {
    PenStyle style = PenStyle::Solid;
    std::int32_t width = 1;
    Colour colour = 0;
};

struct Brush {
    bool hollow = false; // a hollow brush fills nothing
    Colour colour = 0xFFFFFF;
};

enum class MapMode { Text, HundredthsOfInch };

// A picture in memory: 32-bit 0x00RRGGBB pixels (the top byte is ignored), row by row from
// the top. A bitmap with fewer pixels than width x height is not drawn.
struct Bitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

struct TextFont {
    std::string family = "serif";
    std::int32_t height = 12; // logical units, the height of the characters
    bool bold = false;
    std::int32_t escapementTenths = 0; // text angle in tenths of a degree, counter-clockwise
};

// Where text sits horizontally about its reference point; the reference point is always at
// the top of the text, which is drawn on a transparent background.
enum class TextAlign { Left, Center, Right };

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    virtual void setMapMode(MapMode mode) = 0;
    virtual MapMode mapMode() const = 0;
    // The logical point that lands on the device origin; scrolling sets it to the scroll
    // position, the print layout moves it to shift what follows. A new context has (0, 0).
    virtual void setWindowOrigin(Point origin) = 0;
    virtual Point windowOrigin() const = 0;
    // Device pixels per inch, horizontally and vertically (96 when the device reports 0).
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    virtual void setRasterMode(RasterMode mode) = 0;
    virtual RasterMode rasterMode() const = 0;
    virtual void selectPen(const Pen& pen) = 0;
    virtual void selectBrush(const Brush& brush) = 0;

    // A line from the current position to (x, y), which becomes the current position.
    // As on a screen device, the end pixel is not painted, so a polyline drawn twice in
    // not-xor leaves the image as it was and consecutive segments never double a pixel.
    virtual void moveTo(std::int32_t x, std::int32_t y) = 0;
    virtual void lineTo(std::int32_t x, std::int32_t y) = 0;
    virtual Point currentPosition() const = 0;
    // Lines from the first point through each of the others, drawn exactly as moveTo to the
    // first and lineTo to each following point would draw them (dashes run on, every
    // joint painted once, the pen left at the last point), but handed over in one call so
    // that an arc or a run of stitches costs one pass rather than a call per segment.
    // Nothing at all for an empty list.
    virtual void polyline(std::span<const Point> points) {
        if (points.empty()) return;
        moveTo(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
    }
    // Outline with the pen, inside with the brush; both follow the raster mode.
    virtual void ellipse(const Rect& bounds) = 0;
    virtual void rectangle(const Rect& bounds) = 0;
    // A solid fill that ignores the raster mode.
    virtual void fillRect(const Rect& bounds, Colour colour) = 0;
    // The dotted not-xor rectangle of a focus or rubber-band frame; drawing it twice erases it.
    virtual void focusRect(const Rect& bounds) = 0;
    // Copies `source` (bitmap pixels, y down) onto `target` (logical units), stretched by
    // dropping or repeating pixels; a target with a negative width or height mirrors the
    // picture. The raster mode does not apply.
    virtual void stretchBitmap(const Bitmap& bitmap, const Rect& source, const Rect& target) = 0;
    virtual void setFont(const TextFont& font) = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void setTextAlign(TextAlign align) = 0;
    // Text ignores the raster mode.
    virtual void textOut(std::int32_t x, std::int32_t y, const std::string& utf8) = 0;

    // The clip box in logical units (the whole device when nothing clips): the logical
    // points of the device's top-left and bottom-right corners, so in the hundredths mode
    // top is greater than bottom.
    virtual Rect clipBox() const = 0;
};

} // namespace korva
