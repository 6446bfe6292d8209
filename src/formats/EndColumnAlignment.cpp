/*
 * Before a machine file is written, this moves the path's end onto the column its start lies in
 * and records enough to undo that. alignEndColumnFor either moves the last element's end or
 * appends a line from it. takeBackEndColumn reverses whichever of the two was done and restores
 * the document's modified flag, so it needs the very record that alignEndColumnFor returned.
 */
#include "formats/EndColumnAlignment.h"

#include "formats/Placement.h"

namespace korva {

namespace {

// The last live drawn element: the one whose end is the path's end.
const PatternElement* lastLive(const ElementList& elements) {
    // Walks backward, so the first entry that liveDrawable accepts is the last drawn one; entries
    // it rejects are passed over.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (const PatternElement* element = liveDrawable(*it)) return element;
    }
    return nullptr;
}

} // namespace

std::optional<EndColumnAlignment> alignEndColumnFor(const FileFormat& format, CMyDoc& doc, Colour lineColour) {
    // Only a format that has a writer and is not export-only, on a multi-needle machine type, is
    // aligned; anything else returns nullopt and leaves the document untouched.
    if (!format.writer || format.exportOnly || !isMultiNeedle(doc.settings().machineType)) return std::nullopt;
    // Both ends come from the elements in model units: the window's points are zoomed.
    const std::optional<Point> start = pathStart(doc.elements());
    const PatternElement* last = lastLive(doc.elements());
    if (!start || last == nullptr) return std::nullopt;
    const Point end = last->end();
    const double gap = static_cast<double>(end.x) - static_cast<double>(start->x);
    // Only x is compared and y is kept. A gap strictly between -5 and 5 is left alone: with start
    // x 100, an end x of 104 changes nothing and 105 is aligned.
    if (gap > -5.0 && gap < 5.0) return std::nullopt;

    EndColumnAlignment alignment;
    alignment.from = end;
    alignment.to = Point{start->x, end.y};
    // Captured before any change, so takeBackEndColumn can put the flag back as it was.
    alignment.wasModified = doc.IsModified();
    // A curve keeps its shape and gains a line whose id is kept for removal; any other last
    // element has its end moved.
    if (isCurve(last->kind)) {
        alignment.kind = EndColumnAlignment::Kind::LineAppended;
        alignment.appendedId = doc.append(PatternElement::line(alignment.from, alignment.to, lineColour));
    } else {
        alignment.kind = EndColumnAlignment::Kind::EndMoved;
        doc.moveLastEnd(alignment.to);
        doc.SetModifiedFlag(true);
    }
    return alignment;
}

void takeBackEndColumn(CMyDoc& doc, const EndColumnAlignment& alignment) {
    if (alignment.kind == EndColumnAlignment::Kind::LineAppended)
        doc.removeTail(alignment.appendedId);
    else
        doc.moveLastEnd(alignment.from);
    // A document that was unmodified before a failed write reads as unmodified again.
    doc.SetModifiedFlag(alignment.wasModified);
}

} // namespace korva
