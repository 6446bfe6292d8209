// The document's clipboard and Delete: Copy and Cut take copies of the selected elements,
// Paste chains new elements from those copies onto the path, Delete frees the selected
// elements and closes the path over each gap.

#include "model/CMyDoc.h"

#include "model/Geometry.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace korva {

namespace {

bool selectedDrawable(const PatternElement* element) {
    return element != nullptr && isDrawable(element->kind) && element->state == ElementState::Selected;
}

// A coordinate moved by a 64-bit offset, kept in the int32 range.
std::int32_t offsetCoordinate(std::int32_t value, std::int64_t offset) {
    return saturateToInt32(static_cast<double>(value) + static_cast<double>(offset));
}

void offsetPoints(PatternElement& element, std::int64_t dx, std::int64_t dy) {
    for (int i = 0; i < element.pointTotal(); ++i) {
        Point& point = element.points[static_cast<std::size_t>(i)];
        point = {offsetCoordinate(point.x, dx), offsetCoordinate(point.y, dy)};
    }
}

// A copy's points taken in units of `fromMm` millimetres, in units of `toMm`: each coordinate
// to the nearest unit, halves down, as the file readers convert.
void inUnits(PatternElement& element, double fromMm, double toMm) {
    for (int i = 0; i < element.pointTotal(); ++i) {
        Point& point = element.points[static_cast<std::size_t>(i)];
        point = {roundHalfDown(point.x * fromMm / toMm), roundHalfDown(point.y * fromMm / toMm)};
    }
}

// The element a Paste makes of a copy: lines stay lines in the line colour, every curve kind
// becomes an Arc in the tool colour, steps keep their kind and go dashed in the step colour.
PatternElement pastedElement(const PatternElement& copy, const CMyDoc::PastePens& pens) {
    PatternElement element = copy;
    element.penWidth = PatternElement::packedPenWidth(pens.penWidth);
    if (isCurve(copy.kind)) {
        element.kind = ElementKind::Arc;
        element.penStyle = PatternElement::packedPenStyle(pens.penStyle);
        element.colour = pens.toolColour;
    } else if (isStep(copy.kind)) {
        element.penStyle = 1;
        element.colour = pens.stepColour;
    } else {
        element.penStyle = PatternElement::packedPenStyle(pens.penStyle);
        element.colour = pens.lineColour;
    }
    return element;
}

} // namespace

std::vector<PatternElement> CMyDoc::takeSelection(std::int32_t sourceState, std::vector<std::int32_t>* ids) {
    std::vector<PatternElement> copies;
    for (Entry& entry : elementList) {
        PatternElement* element = asElement(entry);
        if (!selectedDrawable(element)) continue;
        element->state = ElementState::Normal;
        copies.push_back(*element);
        element->state = sourceState;
        if (ids) ids->push_back(element->id);
    }
    return copies;
}

std::size_t CMyDoc::copySelection() {
    std::vector<PatternElement> copies = takeSelection(ElementState::Normal, nullptr);
    const std::size_t copied = copies.size();
    if (copied == 0) return copied;
    clipboardCopies = std::move(copies);
    clipboardMachineType = patternSettings.machineType;
    clipboardGrid = patternSettings.grid;
    return copied;
}

std::size_t CMyDoc::cutSelection() {
    bool any = false;
    for (const Entry& entry : elementList) {
        if (selectedDrawable(asElement(entry))) {
            any = true;
            break;
        }
    }
    if (!any) return 0;
    // Undone entries go first, as with any change: a Redo after the cut would bring back an
    // element where the path no longer is.
    changed();
    HistoryRecord cut;
    cut.kind = ElementKind::HistoryCut;
    clipboardCopies = takeSelection(ElementState::Cut, &cut.ids);
    clipboardMachineType = patternSettings.machineType;
    clipboardGrid = patternSettings.grid;
    elementList.emplace_back(std::move(cut));
    return clipboardCopies.size();
}

CMyDoc::PasteResult CMyDoc::paste(std::optional<Point> from, const PastePens& pens,
                                  std::optional<std::int32_t> beforeId) {
    PasteResult result;
    if (clipboardCopies.empty()) return result;
    changed();
    const ElementList::iterator at = beforeId ? findElement(*beforeId) : elementList.end();
    if (at != elementList.end()) {
        std::int32_t lines = 0;
        for (const PatternElement& copy : clipboardCopies) lines += copy.kind == ElementKind::Line ? 1 : 0;
        widenOwningFill(at, lines);
    }
    HistoryRecord pasted;
    pasted.kind = ElementKind::HistoryPaste;
    pasted.ids.reserve(clipboardCopies.size());
    // Millimetres per unit of the copies over those of this pattern: 1 when the units agree.
    const double copiedMm = mmPerModelUnit(clipboardMachineType, clipboardGrid);
    const double pastedMm = mmPerModelUnit(patternSettings.machineType, patternSettings.grid);
    std::optional<Point> next = from;
    for (const PatternElement& copy : clipboardCopies) {
        if (!isDrawable(copy.kind)) continue;
        PatternElement element = pastedElement(copy, pens);
        if (copiedMm != pastedMm) inUnits(element, copiedMm, pastedMm);
        if (next) {
            const Point start = element.start();
            offsetPoints(element, std::int64_t{next->x} - start.x, std::int64_t{next->y} - start.y);
        }
        element.state = ElementState::Normal;
        element.id = ++counter;
        if (!result.start) result.start = element.start();
        next = element.end();
        pasted.ids.push_back(element.id);
        elementList.insert(at, Entry(std::move(element)));
    }
    result.pasted = pasted.ids.size();
    result.end = next;
    if (result.pasted != 0) elementList.emplace_back(std::move(pasted));
    return result;
}

CMyDoc::DeleteResult CMyDoc::deleteSelection() {
    DeleteResult result;
    bool any = false;
    for (const Entry& entry : elementList) {
        if (selectedDrawable(asElement(entry))) {
            any = true;
            break;
        }
    }
    if (!any) return result;
    changed();

    // One pass: the gaps closed so far add up to one running offset, which every later live
    // element takes as it is passed. Closing each gap by a walk of its own would make a
    // large Delete quadratic for the same result.
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    StitchOwners<ElementList::iterator> owners(elementList.end());
    std::vector<ElementList::iterator> emptiedFills;
    std::unordered_set<std::int32_t> deleted;
    for (auto entry = elementList.begin(); entry != elementList.end();) {
        const ElementList::iterator owner = owners.owner(entry);
        PatternElement* element = asElement(*entry);
        if (element == nullptr || !isDrawable(element->kind)) {
            ++entry;
            continue;
        }
        if (element->state != ElementState::Selected) {
            // The hidden elements left are those of a Cut or a re-route still in effect (the
            // undone ones went first). They go along, so that undoing the Cut brings them back where the
            // path now is rather than where it was.
            if (dx != 0 || dy != 0) offsetPoints(*element, dx, dy);
            ++entry;
            continue;
        }
        dx += std::int64_t{element->start().x} - element->end().x;
        dy += std::int64_t{element->start().y} - element->end().y;
        if (owner != elementList.end() && loseStitch(*asElement(*owner))) emptiedFills.push_back(owner);
        deleted.insert(element->id);
        entry = elementList.erase(entry);
        ++result.removed;
    }
    for (const ElementList::iterator fill : emptiedFills) elementList.erase(fill);
    // A vertex drop or a re-route that moved a deleted element can no longer be taken back
    // whole: undone, it would pull the path apart where the Delete closed it. It goes; the
    // other records take back what of theirs is left, as ever.
    for (auto entry = elementList.begin(); entry != elementList.end();) {
        const HistoryRecord* record = asHistory(*entry);
        const bool orphaned =
            record != nullptr &&
            (record->kind == ElementKind::HistoryPointDrag || record->kind == ElementKind::HistoryReroute) &&
            std::any_of(record->ids.begin(), record->ids.end(), [&](std::int32_t id) { return deleted.count(id) != 0; });
        entry = orphaned ? elementList.erase(entry) : std::next(entry);
    }
    if (!hasDrawableEntries(elementList)) {
        purgeEntries(elementList);
        undonePending = false;
        result.purged = true;
    }
    return result;
}

std::optional<Point> CMyDoc::firstLiveStart() const {
    for (const Entry& entry : elementList)
        if (const PatternElement* element = liveDrawable(entry)) return element->start();
    return std::nullopt;
}

} // namespace korva
