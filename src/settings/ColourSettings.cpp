/*
 * Loads and saves the six display colours as one section of the colour file. Both directions walk
 * the same table of key prefixes and member pointers in the same order, so each colour is stored
 * as three integer keys, one per component. The program-wide colours are a single object created
 * on first use.
 */
#include "settings/ColourSettings.h"

namespace korva {

namespace {

// A key prefix paired with the colour member it names, so one loop covers all six colours.
struct Slot {
    const char* name;
    Colour ColourSettings::*member;
};

constexpr std::array<Slot, 6> slots{{
    {"Crline", &ColourSettings::Crline},
    {"CrArc", &ColourSettings::CrArc},
    {"Crstep", &ColourSettings::Crstep},
    {"CrBack", &ColourSettings::CrBack},
    {"GridMain", &ColourSettings::GridMain},
    {"GridSub", &ColourSettings::GridSub},
}};

// Any number other than Current maps to Default; both callers reject other numbers before this is
// reached.
const char* sectionName(int section) { return section == ColourFile::Current ? "Current" : "Default"; }

} // namespace

ColourSettings& colours() {
    // A function-local static, built with the member defaults on the first call and shared by
    // every later caller.
    static ColourSettings settings;
    return settings;
}

// Assigning a fresh object restores every member's default initialiser.
void installDefaultColours(ColourSettings& settings) { settings = ColourSettings{}; }

bool ColourFile::loadColours(int section, ColourSettings& settings) const {
    if (section != Current && section != Default) return true;
    if (!file_.exists() || !file_.hasSection(sectionName(section))) return false;
    for (const Slot& slot : slots) {
        const std::string base = slot.name;
        // The keys are the prefix plus a component suffix, for example "Crline.R".
        const int r = file_.readInt(sectionName(section), base + ".R", 0);
        const int g = file_.readInt(sectionName(section), base + ".G", 0);
        const int b = file_.readInt(sectionName(section), base + ".B", 0);
        // Each component keeps its low 8 bits, as the file has always been read.
        settings.*(slot.member) = rgb(r & 255, g & 255, b & 255);
    }
    return true;
}

bool ColourFile::saveColours(int section, const ColourSettings& settings) const {
    if (section != Current && section != Default) return true;
    std::vector<std::pair<std::string, std::string>> values;
    for (const Slot& slot : slots) {
        const Colour c = settings.*(slot.member);
        const std::string base = slot.name;
        // Each component is written as 0 to 255, so the default Crline gives Crline.R=0,
        // Crline.G=190 and Crline.B=0.
        values.emplace_back(base + ".R", std::to_string(redOf(c)));
        values.emplace_back(base + ".G", std::to_string(greenOf(c)));
        values.emplace_back(base + ".B", std::to_string(blueOf(c)));
    }
    return file_.writeStrings(sectionName(section), values);
}

} // namespace korva
