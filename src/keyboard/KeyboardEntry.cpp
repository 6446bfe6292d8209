#include "keyboard/KeyboardEntry.h"

#include "model/Geometry.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace korva {

namespace {

constexpr double int32Lowest = -2147483648.0;
constexpr double int32Highest = 2147483647.0;

// Model units per typed unit.
constexpr double unitsPerInchMultiNeedle = 64.0;
constexpr double unitsPerMmMultiNeedle = 4.0;
constexpr double unitsPerInchSingleNeedle = 32.0;

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// -1, 0 or +1: where the nearest whole unit lies from the truncation of `value`. A dropped
// fraction of exactly one half stays on a positive value and steps away on a negative one.
int roundingStep(double value) {
    const double dropped = value - std::trunc(value);
    if (dropped > 0.5) return 1;
    if (dropped <= -0.5) return -1;
    return 0;
}

std::optional<std::int32_t> fitting(double value) {
    if (!std::isfinite(value) || value < int32Lowest || value > int32Highest) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A length from the near corner: whole model units first, then the zoom.
std::optional<std::int32_t> nearCornerAxis(double typed, double unitsPerTyped, float zoom) {
    return fitting(roundHalfAway(roundTypedUnits(typed * unitsPerTyped) * static_cast<double>(zoom)));
}

// Millimetres on a single-needle machine, measured back from the far edge of the work area
// (one model unit is one millimetre there).
std::optional<std::int32_t> farCornerMillimetres(double typed, std::int32_t workLength, float zoom) {
    const double fromFar = static_cast<double>(workLength) - std::trunc(typed);
    return fitting(roundHalfAway(fromFar * static_cast<double>(zoom)) - roundingStep(typed));
}

// The rotating-head machine measures x in millimetres from the near edge, and a fraction
// above one half takes one unit off, as the machine's own entry does.
std::optional<std::int32_t> rotatingHeadMillimetresX(double typed, float zoom) {
    return fitting(roundHalfAway(std::trunc(typed) * static_cast<double>(zoom)) - roundingStep(typed));
}

} // namespace

std::optional<double> readLeadingNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isCSpace(text[at])) ++at;
    // from_chars takes a minus but no plus; a plus followed by another sign is no number.
    if (at < text.size() && text[at] == '+') {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value,
                                              std::chars_format::general);
    (void)end;
    if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

double roundTypedUnits(double value) { return std::trunc(value) + roundingStep(value); }

std::optional<Point> parseTypedPoint(std::string_view xText, std::string_view yText,
                                     const TypedPointSetting& setting) {
    const std::optional<double> x = readLeadingNumber(xText);
    const std::optional<double> y = readLeadingNumber(yText);
    if (!x || !y) return std::nullopt;

    std::optional<std::int32_t> viewX;
    std::optional<std::int32_t> viewY;
    if (isMultiNeedle(setting.machineType)) {
        const double perUnit =
            setting.grid == GridSystem::Metric ? unitsPerMmMultiNeedle : unitsPerInchMultiNeedle;
        viewX = nearCornerAxis(*x, perUnit, setting.zoomX);
        viewY = nearCornerAxis(*y, perUnit, setting.zoomY);
    } else if (setting.grid == GridSystem::English) {
        viewX = nearCornerAxis(*x, unitsPerInchSingleNeedle, setting.zoomX);
        viewY = nearCornerAxis(*y, unitsPerInchSingleNeedle, setting.zoomY);
    } else {
        const WorkAreaSize area = workArea(setting.machineType, GridSystem::Metric);
        viewX = setting.machineType == MachineType::RotatingHead
                    ? rotatingHeadMillimetresX(*x, setting.zoomX)
                    : farCornerMillimetres(*x, area.width, setting.zoomX);
        viewY = farCornerMillimetres(*y, area.height, setting.zoomY);
    }
    if (!viewX || !viewY) return std::nullopt;
    return Point{*viewX, *viewY};
}

bool isPrintableCharacter(char32_t character) {
    if (character < 0x20 || character == 0x7F) return false;
    if (character >= 0x80 && character <= 0x9F) return false;
    if (character >= 0xD800 && character <= 0xDFFF) return false;
    return character <= 0x10FFFF;
}

bool appendUtf8(std::string& text, char32_t character) {
    const auto byte = [](char32_t value) { return static_cast<char>(static_cast<unsigned char>(value)); };
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) return false;
    if (character < 0x80) {
        text += byte(character);
    } else if (character < 0x800) {
        text += byte(0xC0 | (character >> 6));
        text += byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += byte(0xE0 | (character >> 12));
        text += byte(0x80 | ((character >> 6) & 0x3F));
        text += byte(0x80 | (character & 0x3F));
    } else {
        text += byte(0xF0 | (character >> 18));
        text += byte(0x80 | ((character >> 12) & 0x3F));
        text += byte(0x80 | ((character >> 6) & 0x3F));
        text += byte(0x80 | (character & 0x3F));
    }
    return true;
}

void removeLastCharacter(std::string& text) {
    if (text.empty()) return;
    // Continuation bytes go with their lead byte; at most three of them belong to one character.
    std::size_t cut = text.size() - 1;
    int continuations = 0;
    while (cut > 0 && continuations < 3 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
        ++continuations;
    }
    text.erase(cut);
}

} // namespace korva
