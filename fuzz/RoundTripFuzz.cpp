// Whatever a reader accepts, the pattern writer writes and the pattern reader reads back: as
// the same elements when its runs are connected, and unchanged from the second save on in any
// case, so no element is lost, moved or changed on the way through a .qui file.

#include "FuzzSupport.h"
#include "formats/PatternFile.h"

#include <array>
#include <vector>

namespace {

using namespace korva;

// What a .qui file keeps of an element: curves are stored as arcs, and colours and pens come
// from the reader, not the file.
struct Kept {
    ElementKind kind;
    std::array<Point, 3> points{};
    FillData fill;
};

bool operator==(const FillData& a, const FillData& b) {
    return a.density == b.density && a.stitchStep == b.stitchStep && a.pointCount == b.pointCount &&
           a.boundaryA == b.boundaryA && a.boundaryB == b.boundaryB;
}
bool operator==(const Kept& a, const Kept& b) {
    return a.kind == b.kind && a.points == b.points && a.fill == b.fill;
}

std::vector<Kept> kept(const ElementList& elements) {
    std::vector<Kept> out;
    for (const Entry& entry : elements) {
        const PatternElement* element = asElement(entry);
        if (!element || !element->isLive()) continue;
        if (isFill(element->kind)) {
            out.push_back({element->kind, {}, element->fill()});
        } else if (isDrawable(element->kind)) {
            Kept k{isCurve(element->kind) ? ElementKind::Arc : element->kind, {}, {}};
            for (int i = 0; i < element->pointTotal(); ++i) k.points[i] = element->points[i];
            out.push_back(k);
        }
    }
    return out;
}

// The pattern file stores a run of lines (or of steps) as its points only: a segment of a run
// starts where the one before it ended, and the writer starts a new record after a gap. The
// first round trip is checked on joined paths without fills, whose records are sure to be
// the elements as they were read.
bool runsAreConnected(const ElementList& elements) {
    const PatternElement* previous = nullptr;
    for (const Entry& entry : elements) {
        const PatternElement* element = asElement(entry);
        if (!element || !element->isLive()) continue;
        if (isFill(element->kind)) return false; // its stitch lines are stored with the fill
        if (previous && previous->kind == element->kind && !isCurve(element->kind) &&
            !(previous->end() == element->start()))
            return false;
        previous = isDrawable(element->kind) ? element : nullptr;
    }
    return true;
}

constexpr std::array<const char*, 6> readable = {"qui", "pmd", "dxf", "svg", "koo", "dst"};

} // namespace

// The first byte picks the reader, the second the setting; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const FileFormat* format = formatForExtension(readable[data[0] % readable.size()]);
    ReadRequest request = fuzz::requestFor(data[1]);
    const LoadResult first = format->reader(fuzz::bytesOf(data + 2, size - 2), request);
    fuzz::checkResult(first);
    if (!first.ok()) return 0;

    // Four-byte data: the one width that holds whatever coordinates a drawing brought.
    PatternSettings settings = first.settings;
    settings.dataWidth = DataWidth::Big;
    const EncodedFile file = encodePatternFile(first.elements, 0, 0, settings, "fuzz");
    if (file.error) return 0; // a value no field can hold is refused, and that is the promise

    request.settings = settings;
    request.applyMachineByte = true;
    const LoadResult again = readPatternFile(file.bytes, request);
    if (!again.ok()) fuzz::broken("the pattern reader reads what the pattern writer wrote");
    if (runsAreConnected(first.elements) && kept(again.elements) != kept(first.elements))
        fuzz::broken("a pattern comes back from its file unchanged");

    const EncodedFile second = encodePatternFile(again.elements, 0, 0, again.settings, "fuzz");
    if (second.error) fuzz::broken("what the pattern reader read from our own file can be written again");
    const LoadResult third = readPatternFile(second.bytes, request);
    if (!third.ok() || kept(third.elements) != kept(again.elements))
        fuzz::broken("a pattern read from our own file comes back from its next save unchanged");
    return 0;
}
