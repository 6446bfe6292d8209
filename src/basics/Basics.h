#pragma once
// The few value types every layer speaks: integer points, sizes and rectangles, and colours.
// They sit below the model and the platform interfaces so that neither has to include the
// other to name a point.

#include <cstdint>

namespace korva {

// 0x00BBGGRR, as the machines' controllers and the colour settings file store it.
using Colour = std::uint32_t;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Rectangles exclude their right and bottom edges on the device, as on a screen device.
struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace korva
