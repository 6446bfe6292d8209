// The preview of a vertex drag: every grabbed element is drawn again where it was (which
// takes it away in not-xor) and once more with the grabbed vertex at the mouse. The buffers
// it draws from are filled here too, from the elements that carry a grab mark.

#include "render/PaintSupport.h"
#include "tools/PointBuffers.h"
#include "tools/ToolsFeature.h"

namespace korva {

namespace {

bool threePointFamily(ElementKind kind) { return layoutOf(kind) == ElementLayout::CurveElement; }
bool straightFamily(ElementKind kind) {
    return layoutOf(kind) == ElementLayout::LineElement || layoutOf(kind) == ElementLayout::StepElement;
}

} // namespace

// Drops the old buffers, then walks the elements in document order. Each drawable element grabbed
// at Start or End (or at Through, for curve elements) appends its view points to its family's role
// buffers. So the n-th grabbed element of a family sits at index n of each of that family's
// buffers.
void ToolsFeature::fillDragBuffers() {
    using namespace PointBuffer;
    releaseDragBuffers();
    const ViewMapping map = ctx.mapping();
    for (const Entry& entry : ctx.document().elements()) {
        const PatternElement* element = liveDrawable(entry);
        if (element == nullptr) continue;
        const bool arc = threePointFamily(element->kind);
        const int state = element->state;
        // Through counts as a grab only for curve elements; a line or step marked Through is
        // skipped.
        if (!(state == GrabState::Start || state == GrabState::End || (state == GrabState::Through && arc)))
            continue;
        if (arc) {
            pointBuffers[ArcStart].push_back(map.toView(element->points[0]));
            pointBuffers[ArcThrough].push_back(map.toView(element->points[1]));
            pointBuffers[ArcEnd].push_back(map.toView(element->points[2]));
        } else if (layoutOf(element->kind) == ElementLayout::LineElement) {
            pointBuffers[LineStart].push_back(map.toView(element->points[0]));
            pointBuffers[LineEnd].push_back(map.toView(element->points[1]));
        } else {
            pointBuffers[StepStart].push_back(map.toView(element->points[0]));
            pointBuffers[StepEnd].push_back(map.toView(element->points[1]));
        }
    }
}

// Indexing relies on meeting the grabbed elements in the same order and with the same grab states
// as fillDragBuffers did, so the counters line up with the buffer entries.
void ToolsFeature::dragGrabbedPoints(Point moved) {
    using namespace PointBuffer;
    // The n-th grabbed element of each family reads index n of its family's buffers.
    std::size_t lines = 0;
    std::size_t arcs = 0;
    std::size_t steps = 0;
    for (const Entry& entry : ctx.document().elements()) {
        const PatternElement* element = asElement(entry);
        if (element == nullptr) continue;
        const bool arc = threePointFamily(element->kind);
        const int state = element->state;
        const bool grabbed =
            state == GrabState::Start || state == GrabState::End || (state == GrabState::Through && arc);
        // Elements of any other layout, or not grabbed, take no index.
        if (!(arc || straightFamily(element->kind)) || !grabbed) continue;
        const Pen pen = penFromRecord(element->penStyle, element->penWidth, element->colour);

        if (arc) {
            // The counter moves on before the size check, so a skipped element still uses up its
            // index.
            const std::size_t n = arcs++;
            // Buffers shorter than the count, for example after releaseDragBuffers, skip the
            // element instead of reading past the end.
            if (n >= pointBuffers[ArcStart].size() || n >= pointBuffers[ArcThrough].size() ||
                n >= pointBuffers[ArcEnd].size())
                continue;
            auto drawArc = [&] {
                const Point a = pointBuffers[ArcStart][n];
                const Point b = pointBuffers[ArcThrough][n];
                const Point c = pointBuffers[ArcEnd][n];
                const double xs[3] = {double(a.x), double(b.x), double(c.x)};
                const double ys[3] = {double(a.y), double(b.y), double(c.y)};
                ctx.drawArcPreview(xs, ys, c, true);
                ctx.drawVertexMarker(a, 2, false);
                ctx.drawVertexMarker(b, 2, false);
                ctx.drawVertexMarker(c, 2, false);
            };
            // The first draw erases the old image in not-xor and the second draws it anew. The
            // moved point stays in the buffer, so the next call erases from there.
            drawArc();
            // Grabbed states other than Start and End can only be Through here. For example, the
            // second grabbed arc dragged at its end writes pointBuffers[ArcEnd][1].
            const std::size_t role = state == GrabState::Start ? ArcStart
                                     : state == GrabState::End ? ArcEnd
                                                               : ArcThrough;
            pointBuffers[role][n] = moved;
            drawArc();
            continue;
        }

        const bool line = layoutOf(element->kind) == ElementLayout::LineElement;
        const std::size_t n = line ? lines++ : steps++;
        const std::size_t startRole = line ? LineStart : StepStart;
        const std::size_t endRole = line ? LineEnd : StepEnd;
        if (n >= pointBuffers[startRole].size() || n >= pointBuffers[endRole].size()) continue;
        auto drawStraight = [&] {
            const Point a = pointBuffers[startRole][n];
            const Point b = pointBuffers[endRole][n];
            ctx.drawSegments({{a, b}}, pen, RasterMode::NotXor);
            ctx.drawVertexMarker(a, 2, false);
            ctx.drawVertexMarker(b, 2, false);
        };
        drawStraight();
        // A straight element can be grabbed only at Start or End, so anything but Start moves the
        // end point.
        pointBuffers[state == GrabState::Start ? startRole : endRole][n] = moved;
        drawStraight();
    }
}

} // namespace korva
