#pragma once
// The six display colours, shared by every pattern window, and SysColor.ini that keeps them:
// section "Current" for the colours in force and "Default" for the user's own default set.

#include "basics/Basics.h"
#include "platform/ProfileFile.h"

#include <array>

namespace korva {

constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

struct ColourSettings {
    Colour Crline = rgb(0, 190, 0);
    Colour CrArc = rgb(255, 0, 128);
    Colour Crstep = rgb(0, 0, 255);
    Colour CrBack = rgb(230, 230, 230);
    Colour GridMain = rgb(0, 0, 0);
    Colour GridSub = rgb(192, 192, 192);

    friend bool operator==(const ColourSettings&, const ColourSettings&) = default;
};

// The colours in force, program-wide: every pattern window reads them when it draws.
ColourSettings& colours();

class ColourFile {
public:
    static constexpr int Current = 0;
    static constexpr int Default = 1;

    explicit ColourFile(const std::filesystem::path& folder) : file_(folder / "SysColor.ini") {}

    // Replaces `settings` from the section. False, touching nothing, when the file or the
    // section is missing: a file that only ever had its default set saved must not turn
    // the fabric, grid and threads black. Within a present section a missing key reads 0.
    // Any section number other than 0 and 1 does nothing and returns true.
    bool loadColours(int section, ColourSettings& settings) const;
    // Writes the eighteen keys of the section; the other section is left as it is.
    bool saveColours(int section, const ColourSettings& settings) const;
    const std::filesystem::path& path() const { return file_.path(); }

private:
    ProfileFile file_;
};

void installDefaultColours(ColourSettings& settings);

} // namespace korva
