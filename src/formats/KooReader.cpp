#include "formats/KooReader.h"

#include "formats/TextLines.h"
#include "model/Geometry.h"

#include <array>
#include <cstddef>
#include <string>

namespace korva {

namespace {

// Point codes that close a two-point group.
constexpr std::int32_t ArcCode = 84;
constexpr std::int32_t LineCode = 86;

struct KooPoint {
    Point position;
    std::int32_t code = 0;
};

// Fields are separated by two spaces: the first runs to the first space, each further one
// starts two characters after the space that ended the one before and runs to the next
// space or the end of the line. The x axis of the producing tool points the other way.
KooPoint parsePoint(std::string_view line) {
    std::array<double, 4> fields{};
    std::size_t start = 0;
    for (double& field : fields) {
        if (start >= line.size()) break;
        std::size_t stop = line.find(' ', start);
        if (stop == std::string_view::npos) stop = line.size();
        field = parseLeadingDouble(line.substr(start, stop - start));
        start = stop + 2;
    }
    return {{truncToInt(-fields[0]), truncToInt(fields[1])}, truncToInt(fields[3])};
}

bool isSeparator(const TextLines& lines) { return lines.line().substr(0, 1) == " "; }

bool hasZeroMarks(std::string_view line) {
    for (std::size_t position : {1U, 4U, 7U}) {
        if (position >= line.size() || line[position] != '0') return false;
    }
    return true;
}

} // namespace

LoadResult readKoo(std::string_view bytes, const ReadRequest& request) {
    TextLines lines(bytes);
    if (!lines.next() || !lines.next() || !hasZeroMarks(lines.line())) {
        return LoadResult::refused(FormatErrorCode::KooOpenFailed, "the second line lacks the koo marks",
                                   request.settings);
    }

    LoadResult result;
    result.settings = request.settings;
    const auto add = [&](PatternElement element) {
        element.state = ElementState::Normal;
        element.id = ++result.elementCounter;
        result.currentPoint = element.end();
        result.elements.emplace_back(element);
    };
    const auto line = [&](Point from, Point to) {
        add(PatternElement::line(from, to, request.colours.line));
    };
    const auto arc = [&](Point from, Point through, Point to) {
        add(PatternElement::curve(ElementKind::Arc, from, through, to, request.colours.arc));
    };

    // Every pass reads at least one line, so the data's end ends the loop. A group the data
    // ends in before its separator adds nothing.
    Point p0{0, 0};
    while (lines.next()) {
        if (isSeparator(lines) && !lines.next()) break;
        const KooPoint p1 = parsePoint(lines.line());

        if (!lines.next()) break;
        if (isSeparator(lines)) {
            line(p0, p1.position);
            p0 = p1.position;
            continue;
        }
        const KooPoint p2 = parsePoint(lines.line());

        if (!lines.next()) break;
        if (isSeparator(lines)) {
            if (p2.code == ArcCode) {
                arc(p0, p1.position, p2.position);
            } else if (p2.code == LineCode) {
                line(p0, p1.position);
            } else {
                countSkipped(result.skipped, "group of two points with code " + std::to_string(p2.code));
            }
            p0 = p2.position;
            continue;
        }
        const KooPoint p3 = parsePoint(lines.line());
        arc(p0, p1.position, p2.position);
        p0 = p3.position;
        if (!lines.next()) break; // the group's separator, not looked at
    }
    return result;
}

} // namespace korva
