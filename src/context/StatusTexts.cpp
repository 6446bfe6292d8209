/*
 * Builds the texts a pattern window's panes show: the pointer position as inches and fractions or
 * as millimetres, depending on machine and grid; the prompt string id for a tool and click count;
 * and a direction angle with its formatted text. Every text goes through one snprintf-based
 * formatter, and no state is kept between calls.
 */
#include "context/StatusTexts.h"

#include "model/Geometry.h"
#include "context/ViewCodes.h"

#include <cmath>
#include <cstdio>

namespace korva {

namespace {

// Measures with a null buffer first, then writes into a string one byte longer for the terminator
// and trims it back; a formatting error or an empty result gives an empty string.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    const int length = std::snprintf(nullptr, 0, pattern, args...);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, args...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Whole units and the remainder as the C operators give them: both truncate toward zero.
struct WholeAndPart {
    std::int32_t whole;
    std::int32_t part;
};

// Inches and 64ths from the top-left corner.
WholeAndPart inchesFromOrigin(float units) {
    // With 130 units, 130/64 = 2.03 truncates to 2 inches and 130 % 64 leaves 2, giving 2-2/64;
    // negative units give a negative whole and part.
    return {truncToInt(static_cast<double>(units / 64.0f)), truncToInt(static_cast<double>(units)) % 64};
}

// Inches and 32nds from the far corner of the 150-inch work area.
WholeAndPart inchesFromFarCorner(float units) {
    const std::int32_t remainder = truncToInt(static_cast<double>(units)) % 32;
    // A remainder of 0 stays 0, otherwise it becomes the 32nds still missing to the next whole;
    // for 40 units, 150 - 1.25 = 148.75 truncates to 148, and 40 % 32 = 8 becomes 24/32.
    return {truncToInt(static_cast<double>(150.0f - units / 32.0f)), remainder == 0 ? 0 : 32 - remainder};
}

} // namespace

std::string coordinateText(int machineType, GridSystem grid, Point view, float zoomX, float zoomY) {
    // The readout works in single precision, as the pane has always shown it.
    const float u = static_cast<float>(view.x) / zoomX;
    const float v = static_cast<float>(view.y) / zoomY;
    if (isMultiNeedle(machineType)) {
        if (grid == GridSystem::English) {
            const WholeAndPart x = inchesFromOrigin(u);
            const WholeAndPart y = inchesFromOrigin(v);
            return format("(%d-%d/64),(%d-%d/64)", x.whole, x.part, y.whole, y.part);
        }
        const float mmX = static_cast<float>(view.x) / (zoomX * 4.0f);
        const float mmY = static_cast<float>(view.y) / (zoomY * 4.0f);
        return format("(%5.3f,%5.3f)", static_cast<double>(mmX), static_cast<double>(mmY));
    }
    if (grid == GridSystem::Metric)
        return format("(%5.3f,%5.3f)", static_cast<double>(3810.0f - u), static_cast<double>(3810.0f - v));
    const WholeAndPart x = inchesFromFarCorner(u);
    const WholeAndPart y = inchesFromFarCorner(v);
    return format("(%d-%d/32),(%d-%d/32)", x.whole, x.part, y.whole, y.part);
}

int promptStringId(ToolMode toolMode, int clickCount) {
    if (isDrawingTool(toolMode)) {
        switch (clickCount) {
        case 0: return PromptString::FirstPoint;
        case 1: return PromptString::SecondPoint;
        case 3: return PromptString::ThirdPoint;
        default: return 0;
        }
    }
    if (toolMode == ToolMode::Move) return PromptString::AimPoint;
    return PromptString::Keyboard;
}

double directionAngle(double dx, double dy) {
    // Axis-aligned directions are returned directly, which also keeps atan from dividing by zero.
    if (dy == 0.0) return dx < 0.0 ? 180.0 : 0.0;
    if (dx == 0.0) return dy > 0.0 ? 270.0 : 90.0;
    const double t = std::atan(dy / dx) * 180.0 / Pi;
    // The atan result is folded into 0 to 360 by quadrant: for dx = 1, dy = 1, t is 45 and the
    // result is 315.
    if (dy > 0.0) return dx > 0.0 ? 360.0 - t : 180.0 - t;
    return dx > 0.0 ? -t : 180.0 - t;
}

std::string angleText(double degrees, bool snapped) {
    // The degree sign in UTF-8.
    return format(snapped ? "%3.1f\xC2\xB0" : "%3.2f\xC2\xB0", degrees);
}

} // namespace korva
