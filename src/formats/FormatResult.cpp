/*
 * Turns format errors into English messages and keeps the tally of what readers skipped.
 * countSkipped merges counts per kind in first-seen order, and skippedInWords regroups raw kind
 * names into words a quilter reads. refuseIfNothingImported turns a successful load that holds
 * nothing sewable into a NothingImported refusal, whose detail says why and clears the partial
 * result.
 */
#include "formats/FormatResult.h"

#include <cstdio>

namespace korva {

std::string FormatError::englishText() const {
    std::string text;
    // Each code has a fixed text, and any detail follows after a colon; NothingImported returns
    // its detail alone, since that is already the full sentence.
    switch (code) {
    case FormatErrorCode::CannotOpen: text = "Cannot open the file"; break;
    case FormatErrorCode::NotPatternFile: text = "Unable open this file,nonsupport this format!"; break;
    case FormatErrorCode::DxfOpenFailed: text = "Cannot open the DXF file"; break;
    case FormatErrorCode::KooOpenFailed: text = "Cannot open the koo file"; break;
    case FormatErrorCode::Damaged: text = "The file is damaged"; break;
    case FormatErrorCode::SmallDataOverflow:
        text = "The pattern does not fit 2-byte coordinates; save it with 4-byte coordinates";
        break;
    case FormatErrorCode::ValueDoesNotFit: text = "A value of the pattern does not fit the file format"; break;
    case FormatErrorCode::CannotWrite: text = "Cannot write the file"; break;
    case FormatErrorCode::NoWriter: text = "No writer for this file type"; break;
    case FormatErrorCode::NothingImported: return detail;
    case FormatErrorCode::NoReader: text = "This file type is not read"; break;
    case FormatErrorCode::TooLarge: text = "The drawing is too large to import"; break;
    case FormatErrorCode::OutOfRange:
        text = "The drawing does not fit in a pattern (coordinates up to 2147483647 units)";
        break;
    }
    if (!detail.empty()) text += ": " + detail;
    return text;
}

// A linear search keeps first-seen order and merges repeats: TEXT 2, then TEXT 3, leaves one
// entry, TEXT 5.
void countSkipped(std::vector<SkippedKind>& skipped, std::string_view kind, std::int64_t count) {
    for (SkippedKind& entry : skipped) {
        if (entry.kind == kind) {
            entry.count += count;
            return;
        }
    }
    skipped.push_back({std::string(kind), count});
}

// {TEXT 5}, {HATCH 1} gives "TEXT: 5, HATCH: 1"; an empty list gives "".
std::string skippedSummary(const std::vector<SkippedKind>& skipped) {
    std::string text;
    for (const SkippedKind& entry : skipped) {
        if (!text.empty()) text += ", ";
        text += entry.kind + ": " + std::to_string(entry.count);
    }
    return text;
}

namespace {

// The words a quilter reads for the kinds the readers count.
struct KindWords {
    std::string_view kind;
    std::string_view words;
};
// Several reader kinds share one phrase so their counts add up; the first matching entry wins.
constexpr KindWords kindWords[] = {
    {"TEXT", "text"},
    {"MTEXT", "text"},
    {"ATTRIB", "text"},
    {"ATTDEF", "text"},
    {"text", "text"},
    {"flowRoot", "text"},
    {"HATCH", "hatch fill"},
    {"HATCH fill", "hatch fill"},
    {"DIMENSION", "dimension"},
    {"LEADER", "leader"},
    {"MLEADER", "leader"},
    {"MULTILEADER", "leader"},
    {"POINT", "point"},
    {"SOLID", "filled area"},
    {"TRACE", "filled area"},
    {"WIPEOUT", "mask"},
    {"IMAGE", "picture"},
    {"image", "picture"},
    {"foreignObject", "embedded content"},
    {"3DFACE", "3D shape"},
    {"3DSOLID", "3D shape"},
    {"MESH", "3D shape"},
    {"POLYLINE (mesh)", "3D shape"},
    {"REGION", "region"},
    {"on a layer that is off or frozen", "shape on a hidden layer"},
    {"hidden element", "hidden shape"},
};

std::string_view wordsFor(std::string_view kind) {
    constexpr std::string_view paper = " in paper space";
    // Any kind ending in " in paper space", with something before it, reads as one phrase, so all
    // paper-space kinds add up. A kind found nowhere is shown as it stands.
    if (kind.size() > paper.size() && kind.substr(kind.size() - paper.size()) == paper) return "shape in paper space";
    for (const KindWords& entry : kindWords) {
        if (entry.kind == kind) return entry.words;
    }
    return kind;
}

// A sewn element that the grid made a point.
bool vanished(const PatternElement& e) {
    // Each point is compared with the first; an element with one point, or none, counts as
    // vanished.
    for (int i = 1; i < e.pointTotal(); ++i) {
        if (e.points[static_cast<std::size_t>(i)] != e.points[0]) return false;
    }
    return true;
}

} // namespace

std::string skippedInWords(const std::vector<SkippedKind>& skipped) {
    std::vector<SkippedKind> words;
    // Regrouping through countSkipped adds kinds that share words: TEXT 2 and MTEXT 3 become
    // "text: 5".
    for (const SkippedKind& entry : skipped) countSkipped(words, wordsFor(entry.kind), entry.count);
    return skippedSummary(words);
}

void refuseIfNothingImported(LoadResult& result, std::size_t vanishedShapes) {
    // A refused load keeps its own error.
    if (!result.ok()) return;
    bool sewn = false;
    // Steps and entries that liveDrawable rejects are ignored. The scan stops at the first element
    // whose points differ, and each vanished element it passes adds to the count the caller gave.
    for (const Entry& entry : result.elements) {
        const PatternElement* element = liveDrawable(entry);
        if (!element || isStep(element->kind)) continue;
        if (!vanished(*element)) {
            sewn = true;
            break;
        }
        ++vanishedShapes;
    }
    if (sewn) return;
    std::string detail = "Nothing in this drawing could be imported: ";
    // The message is chosen in order: vanished shapes first, then skipped kinds alone, then a
    // drawing with nothing in it.
    if (vanishedShapes > 0) {
        char unit[32];
        // %.2g keeps two significant digits, so 0.254 prints as "0.25 mm".
        std::snprintf(unit, sizeof unit, "%.2g mm", mmPerModelUnit(result.settings.machineType, result.settings.grid));
        detail += std::string("every shape in it is smaller than one unit of the pattern (") + unit + ")";
        if (!result.skipped.empty()) detail += "; it also holds " + skippedInWords(result.skipped);
    } else if (!result.skipped.empty()) {
        detail += "it holds only " + skippedInWords(result.skipped);
    } else {
        detail += "it holds no lines, arcs or curves";
    }
    result.error = FormatError{FormatErrorCode::NothingImported, std::move(detail)};
    // A refused result carries no partial pattern, counter or current point.
    result.elements = ElementList{};
    result.elementCounter = 0;
    result.currentPoint.reset();
}

} // namespace korva
