#pragma once
// Points typed as "x,y" in the units of the coordinate setting, turned into view coordinates,
// and the small text handling of the typed line. Pure functions; the view's character handler
// feeds the result to the drawing tools as a click.

#include "model/MachineSettings.h"
#include "model/PatternElement.h"

#include <optional>
#include <string>
#include <string_view>

namespace korva {

// The status pane that shows what has been typed (width 140).
namespace KeyboardPane {
inline constexpr int pane = 2;
inline constexpr int width = 140;
inline constexpr int inputPrompt = 2003; // "Input X,Y coordinate"
} // namespace KeyboardPane

// The setting a typed point is read in.
struct TypedPointSetting {
    int machineType = MachineType::MultiNeedle;
    GridSystem grid = GridSystem::English;
    float zoomX = 1.0f;
    float zoomY = 1.0f;
};

// The decimal number at the start of `text`, as the C conversion reads it in the "C" locale
// whatever the process locale is: leading white space and a sign allowed, anything after the
// number ignored. Nothing when the text does not start with a number or the number is not
// finite or out of the double range.
std::optional<double> readLeadingNumber(std::string_view text);

// Nearest whole unit for a typed length already in model units: a dropped fraction above one
// half goes one further from zero; exactly one half stays for positive values and goes away
// from zero for negative ones (so all halves round down).
double roundTypedUnits(double value);

// The view point for the two texts of a typed "x,y" in the setting: millimetres or inches,
// measured from the near corner on the multi-needle machine, from the far corner on the
// single-head machine in millimetres (and in y on the rotating-head one). Nothing when a text
// has no number or the point does not fit a view coordinate.
std::optional<Point> parseTypedPoint(std::string_view xText, std::string_view yText,
                                     const TypedPointSetting& setting);

// What a typed character does to the line: only printable characters enter it.
bool isPrintableCharacter(char32_t character);
// A Unicode scalar value (no surrogate, at most U+10FFFF) appended as UTF-8; false and
// nothing appended for anything else.
bool appendUtf8(std::string& text, char32_t character);
// Removes the last character (all the bytes of its UTF-8 sequence); nothing on an empty text.
void removeLastCharacter(std::string& text);

} // namespace korva
