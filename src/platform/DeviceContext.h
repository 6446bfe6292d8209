#pragma once
// What the editing logic draws through: a screen-like device context. The window, the
// printer and korva-cli render each supply one; the painting code never knows which.
//
// Coordinates are logical units of the current map mode. In the text mode one unit is one
// device pixel and y grows downwards; in the hundredths-of-an-inch mode one unit is 0.01
// inch and y grows upwards, as on the original printer device.

#include "model/PatternElement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korva {

enum class RasterMode {
    Copy,    // the pen colour replaces the pixel
    NotXor,  // pixel := NOT(pixel XOR pen): drawing the same thing twice restores the pixels
};

enum class PenStyle : std::int32_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

struct Pen {
    PenStyle style = PenStyle::Solid;
    std::int32_t width = 1; // 0 and 1 are both one device pixel
    Colour colour = 0;
};

struct Brush {
    bool hollow = false; // a hollow brush fills nothing
    Colour colour = 0xFFFFFF;
};

enum class MapMode { Text, HundredthsOfInch };

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A picture in memory: 32-bit 0x00RRGGBB pixels, row by row from the top.
struct Bitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

struct TextFont {
    std::string family = "serif";
    std::int32_t height = 12; // logical units
    bool bold = false;
    std::int32_t escapementTenths = 0; // text angle in tenths of a degree, counter-clockwise
};

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    virtual void setMapMode(MapMode mode) = 0;
    virtual MapMode mapMode() const = 0;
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
    virtual void ellipse(const Rect& bounds) = 0;
    virtual void rectangle(const Rect& bounds) = 0;
    virtual void fillRect(const Rect& bounds, Colour colour) = 0;
    // The dotted not-xor rectangle of a focus or rubber-band frame; drawing it twice erases it.
    virtual void focusRect(const Rect& bounds) = 0;
    virtual void stretchBitmap(const Bitmap& bitmap, const Rect& source, const Rect& target) = 0;
    virtual void setFont(const TextFont& font) = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void textOut(std::int32_t x, std::int32_t y, const std::string& utf8) = 0;

    // The clip box in logical units (the whole device when nothing clips).
    virtual Rect clipBox() const = 0;
};

} // namespace korva
