/*
 * Keeps the pattern as one list in which drawn elements and history records are interleaved, and
 * does its edits, undo, redo and discard of undone entries on that list. Edits start with
 * changed(), which discards what an Undo left hidden while undonePending is set, then marks the
 * document modified. That discard can erase entries, so methods that found a position earlier look
 * it up again after changed(). Undo walks from the back and hides the latest live element or
 * deactivates the latest active record; Redo walks from the front and restores the earliest hidden
 * one. Ids come from a rising counter, and history records refer to elements by those ids.
 */
#include "model/CMyDoc.h"

#include "model/Geometry.h"
#include "model/History.h"

#include <iterator>
#include <unordered_set>

namespace korva {

// After an Undo, any edit first erases the undone elements and inactive records, so Redo can't
// bring them back onto a list that has since moved on.
void CMyDoc::changed() {
    if (undonePending) discardUndone();
    modified = true;
}

std::int32_t CMyDoc::append(PatternElement element) {
    changed();
    return placeNew(elementList.end(), std::move(element));
}

// The id is ++counter, so with counter 4 the element gets 5; ids keep rising past removals until
// replaceAll resets the counter. The state is forced to Normal whatever the caller set.
std::int32_t CMyDoc::placeNew(ElementList::iterator at, PatternElement element) {
    element.state = ElementState::Normal;
    element.id = ++counter;
    const std::int32_t id = element.id;
    elementList.insert(at, Entry(std::move(element)));
    return id;
}

void CMyDoc::appendHistory(HistoryRecord record) {
    changed();
    elementList.emplace_back(std::move(record));
}

// Removes the last two entries only when they are exactly these two live elements in this order. A
// history record at the tail, another id or a hidden element returns false and leaves the list
// untouched.
bool CMyDoc::removeTailPair(std::int32_t firstId, std::int32_t secondId) {
    if (elementList.size() < 2) return false;
    const auto second = std::prev(elementList.end());
    const auto first = std::prev(second);
    const PatternElement* a = asElement(*first);
    const PatternElement* b = asElement(*second);
    if (a == nullptr || b == nullptr || a->id != firstId || b->id != secondId || !a->isLive() || !b->isLive())
        return false;
    changed();
    elementList.erase(first, elementList.end());
    return true;
}

// Removes the last entry only when it is this live element; otherwise it returns false and nothing
// changes.
bool CMyDoc::removeTail(std::int32_t id) {
    if (elementList.empty()) return false;
    const auto last = std::prev(elementList.end());
    const PatternElement* element = asElement(*last);
    if (element == nullptr || element->id != id || !element->isLive()) return false;
    changed();
    elementList.erase(last, elementList.end());
    return true;
}

// Shifts drawable elements by (dx, dy), saturating rather than overflowing. Unrecorded, hidden
// elements shift too, so a later Redo shows them in place. Recorded, only live ones shift; each is
// marked and listed in one HistoryMove record. Returns false, with nothing recorded, when no live
// drawable element was among them.
bool CMyDoc::moveAll(std::int32_t dx, std::int32_t dy, bool record) {
    HistoryRecord move;
    move.kind = ElementKind::HistoryMove;
    bool moved = false;
    for (Entry& entry : elementList) {
        PatternElement* element = asElement(entry);
        if (element == nullptr || !isDrawable(element->kind)) continue;
        // A recorded move is an edit of what shows; the undone elements it passes over are
        // discarded when the record goes in. A placement takes the hidden ones along.
        if (record && !element->isLive()) continue;
        for (int i = 0; i < element->pointTotal(); ++i) {
            Point& point = element->points[static_cast<std::size_t>(i)];
            point = {saturatingAdd(point.x, dx), saturatingAdd(point.y, dy)};
        }
        // A hidden element is shifted but does not count as moved.
        if (!element->isLive()) continue;
        moved = true;
        if (record) {
            element->state = 5; // moved by a recorded Move
            move.ids.push_back(element->id);
        }
    }
    if (!moved) return false;
    if (record) {
        // The record keeps the offset: dx 10 and dy -5 give {10, -5, 0, 0}.
        move.values = {dx, dy, 0, 0};
        appendHistory(std::move(move));
    }
    // The unrecorded move never calls changed(), so the undone entries survive it and only this
    // line marks the change.
    modified = true;
    return true;
}

// Sets the end of the latest live drawable element and returns its old end, or nothing when no
// element is live. It neither discards undone entries nor sets the modified flag.
std::optional<Point> CMyDoc::moveLastEnd(Point end) {
    for (auto entry = elementList.rbegin(); entry != elementList.rend(); ++entry) {
        if (PatternElement* element = liveDrawable(*entry)) {
            const Point old = element->end();
            element->endRef() = end;
            // The element a Redo would bring back next starts where the path now ends.
            for (auto after = entry.base(); after != elementList.end(); ++after) {
                PatternElement* hidden = asElement(*after);
                if (hidden == nullptr || !isDrawable(hidden->kind) || hidden->state != ElementState::Undone) continue;
                if (hidden->start() == old) hidden->points[0] = end;
                break;
            }
            return old;
        }
    }
    return std::nullopt;
}

void CMyDoc::setState(Position position, std::int32_t state) {
    // An empty erase turns the read-only position into a writable one without touching the list.
    const auto entry = elementList.erase(position, position);
    // A history record at the position is left as it is, and the modified flag is not touched.
    if (PatternElement* element = asElement(*entry)) element->state = state;
}

// Returns how many live drawable elements took the state; the modified flag is not touched.
std::size_t CMyDoc::setLiveStates(std::int32_t state) {
    std::size_t count = 0;
    for (Entry& entry : elementList) {
        if (PatternElement* element = liveDrawable(entry)) {
            element->state = state;
            ++count;
        }
    }
    return count;
}

// Only live drawable elements are looked up, so ids that are absent or hidden are skipped and the
// count can fall below the map's size.
std::size_t CMyDoc::markLive(const std::unordered_map<std::int32_t, std::int32_t>& stateById) {
    std::size_t found = 0;
    if (stateById.empty()) return found;
    for (Entry& entry : elementList) {
        PatternElement* element = liveDrawable(entry);
        if (element == nullptr) continue;
        const auto mark = stateById.find(element->id);
        if (mark == stateById.end()) continue;
        element->state = mark->second;
        ++found;
    }
    return found;
}

// The first pass only checks whether any live element has a usable grabbed vertex, so a drop that
// touches nothing discards nothing and records nothing. The second pass moves each such vertex to
// `to`, marks which vertex moved, and builds one HistoryPointDrag record.
std::vector<CMyDoc::MovedVertex> CMyDoc::dropVertices(const std::unordered_map<std::int32_t, Vertex>& grabbed,
                                                      Point to) {
    std::vector<MovedVertex> moved;
    const auto vertexOf = [&](const PatternElement& element) -> const Vertex* {
        const auto found = grabbed.find(element.id);
        if (found == grabbed.end()) return nullptr;
        // Only three-point elements have a through point.
        if (found->second == Vertex::Through && !isCurve(element.kind)) return nullptr;
        return &found->second;
    };
    bool any = false;
    for (const Entry& entry : elementList) {
        const PatternElement* element = liveDrawable(entry);
        if (element != nullptr && vertexOf(*element) != nullptr) {
            any = true;
            break;
        }
    }
    if (!any) return moved;
    changed();

    HistoryRecord record;
    record.kind = ElementKind::HistoryPointDrag;
    for (Entry& entry : elementList) {
        PatternElement* element = liveDrawable(entry);
        if (element == nullptr) continue;
        const Vertex* vertex = vertexOf(*element);
        if (vertex == nullptr) continue;
        // A start is points[0], an end is endRef(), and a through point is points[1], which only
        // curves reach here with.
        Point& point = *vertex == Vertex::Start ? element->points[0]
                       : *vertex == Vertex::End ? element->endRef()
                                                : element->points[1];
        moved.push_back({element->id, *vertex, point});
        // Each old position is stored with its vertex code: 0 start, 1 through, 2 end.
        record.movedFrom.push_back(
            {static_cast<std::uint8_t>(*vertex == Vertex::Start ? 0 : *vertex == Vertex::Through ? 1 : 2), point});
        point = to;
        element->state = *vertex == Vertex::Start ? ElementState::MovedStart
                         : *vertex == Vertex::End ? ElementState::MovedEnd
                                                  : ElementState::MovedThrough;
        record.ids.push_back(element->id);
    }
    // Holds the drop point, then the old place of the first moved vertex: a start dragged from
    // (35,28) to (40,30) gives {40, 30, 35, 28}.
    record.values = {to.x, to.y, moved.front().from.x, moved.front().from.y};
    // Appended directly, since changed() already ran above.
    elementList.emplace_back(std::move(record));
    return moved;
}

// Linear search that skips history records and returns the first element with this id, or end()
// when there is none.
ElementList::iterator CMyDoc::findElement(std::int32_t id) {
    for (auto entry = elementList.begin(); entry != elementList.end(); ++entry)
        if (const PatternElement* element = asElement(*entry); element != nullptr && element->id == id) return entry;
    return elementList.end();
}

// Returns the new element's id, or 0 when nothing went in.
std::int32_t CMyDoc::insertBefore(std::int32_t beforeId, PatternElement element) {
    const auto found = findElement(beforeId);
    if (found == elementList.end()) return 0;
    // An undone element goes with the discard the insertion starts with: nothing to go in
    // front of, and nothing changes.
    if (const PatternElement* before = asElement(*found); isDrawable(before->kind) && before->state == ElementState::Undone)
        return 0;
    changed();
    // The discard may also have freed the element (one an undone Paste hid), and with it the
    // position found before it: look again.
    const auto at = findElement(beforeId);
    if (at == elementList.end()) return 0;
    // Only a Line widens the fill that owns the position; other kinds go in without touching any
    // fill.
    if (element.kind == ElementKind::Line) widenOwningFill(at, 1);
    return placeNew(at, std::move(element));
}

// The owner is asked of each entry in order from the front up to `before`; when `before` is never
// reached, no fill changes.
void CMyDoc::widenOwningFill(ElementList::iterator before, std::int32_t lines) {
    StitchOwners<ElementList::iterator> owners(elementList.end());
    for (auto entry = elementList.begin(); entry != elementList.end(); ++entry) {
        const ElementList::iterator owner = owners.owner(entry);
        if (entry != before) continue;
        // Lines that go in among a fill's stitches are its stitches too: otherwise the fill
        // would take them and leave its own last stitches to the path after it.
        if (owner != elementList.end()) asElement(*owner)->fill().pointCount += lines;
        return;
    }
}

// Records a HistoryReroute listing every drawable element whose id is at least firstDetourId,
// hidden ones included, and keeps the replaced id in values[0]. The replaced element is marked
// Replaced only if it is live. Returns false when the id is not found.
bool CMyDoc::replaceWithDetour(std::int32_t replacedId, std::int32_t firstDetourId) {
    const auto replaced = findElement(replacedId);
    if (replaced == elementList.end()) return false;
    changed();
    // Found again: the discard the change starts with may have moved the list around it.
    const auto at = findElement(replacedId);
    if (at == elementList.end()) return false;
    HistoryRecord record;
    record.kind = ElementKind::HistoryReroute;
    record.values = {replacedId, 0, 0, 0};
    for (const Entry& entry : elementList)
        if (const PatternElement* element = asElement(entry);
            element != nullptr && isDrawable(element->kind) && element->id >= firstDetourId)
            record.ids.push_back(element->id);
    if (PatternElement* element = asElement(*at); element->isLive()) element->state = ElementState::Replaced;
    elementList.emplace_back(std::move(record));
    return true;
}

// Takes a whole new list and counter. No Undo is pending afterward, and the document counts as
// unmodified.
void CMyDoc::replaceAll(ElementList elements, std::int32_t elementCounter) {
    elementList = std::move(elements);
    counter = elementCounter;
    undonePending = false;
    modified = false;
}

// The file's settings go in before the list and counter replace the old ones.
void CMyDoc::replaceAll(ElementList elements, std::int32_t elementCounter, const PatternSettings& fileSettings) {
    patternSettings = fileSettings;
    replaceAll(std::move(elements), elementCounter);
}

// The main grid step always follows the machine type and grid system; row distances change only
// when asked. The modified flag is not touched.
void CMyDoc::installSetting(int machineType, GridSystem grid, bool resetRowDistances) {
    patternSettings.machineType = machineType;
    patternSettings.grid = grid;
    patternSettings.mainGridStep = mainGridStepFor(machineType, grid);
    if (resetRowDistances) patternSettings.rows.installDefaults(machineType, grid);
}

void CMyDoc::bindToFile(const FileIdentity& identity) {
    fileIdentity = identity;
    path_ = identity.filePath;
    modified = false;
}

// An element hidden by a Paste goes only when that Paste's record is inactive, and so goes in the
// same sweep.
void CMyDoc::discardUndone() {
    // An undone Paste or re-route hid the elements it put in for good once its record goes:
    // no Redo can show them again, so they go with it.
    std::unordered_set<std::int32_t> unpasted;
    for (const Entry& entry : elementList)
        if (const HistoryRecord* record = asHistory(entry);
            record != nullptr && record->active == 0 &&
            (record->kind == ElementKind::HistoryPaste || record->kind == ElementKind::HistoryReroute))
            unpasted.insert(record->ids.begin(), record->ids.end());
    // A stitch that goes for good leaves its fill one fewer; a fill left with none goes too.
    StitchOwners<ElementList::iterator> owners(elementList.end());
    std::vector<ElementList::iterator> emptiedFills;
    // The owner is asked of every entry, in list order, before that entry may be erased. Fills
    // that lose their last stitch are erased only after the walk.
    for (auto entry = elementList.begin(); entry != elementList.end();) {
        const ElementList::iterator owner = owners.owner(entry);
        bool undone = false;
        if (const PatternElement* element = asElement(*entry))
            undone = isDrawable(element->kind) &&
                     (element->state == ElementState::Undone ||
                      (element->state == ElementState::PasteUndone && unpasted.count(element->id) != 0));
        else if (const HistoryRecord* record = asHistory(*entry))
            undone = isHistory(record->kind) && record->active == 0;
        if (undone && owner != elementList.end() && loseStitch(*asElement(*owner))) emptiedFills.push_back(owner);
        entry = undone ? elementList.erase(entry) : std::next(entry);
    }
    for (const ElementList::iterator fill : emptiedFills) elementList.erase(fill);
    undonePending = false;
}

// Walks from the back. Each drawable element passed sets pathEnd to its start, and the first live
// one becomes Undone. An active undoable record met first is reverted through applyHistory and
// deactivated. Undo therefore takes whichever of the two is latest.
CMyDoc::UndoStep CMyDoc::undoLast() {
    UndoStep step;
    for (auto entry = elementList.rbegin(); entry != elementList.rend(); ++entry) {
        if (PatternElement* element = asElement(*entry)) {
            if (!isDrawable(element->kind)) continue;
            step.pathEnd = element->start();
            if (!element->isLive()) continue;
            step.taken = UndoStep::Taken::Element;
            step.element = *element;
            element->state = ElementState::Undone;
            break;
        }
        HistoryRecord* record = asHistory(*entry);
        if (record == nullptr || record->active != 1 || !isUndoableRecord(record->kind)) continue;
        applyHistory(elementList, *record, false);
        record->active = 0;
        step.taken = UndoStep::Taken::Record;
        step.record = *record;
        break;
    }
    // With nothing to undo, neither the pending flag nor the modified flag is set.
    if (step.taken == UndoStep::Taken::Nothing) return step;
    undonePending = true;
    modified = true;
    // pathEnd becomes the end of the latest element still live. Example: with A then B live,
    // undoing B gives A's end; if none is live, the start of the last drawable element passed
    // stays.
    if (const std::optional<Point> end = lastLiveEnd()) step.pathEnd = end;
    return step;
}

// Walks from the front, so the earliest hidden entry returns first: an Undone element becomes
// Normal, or an inactive undoable record is reactivated and reapplied. undonePending stays set,
// since later hidden entries may remain.
CMyDoc::UndoStep CMyDoc::redoFirst() {
    UndoStep step;
    for (Entry& entry : elementList) {
        if (PatternElement* element = asElement(entry)) {
            if (!isDrawable(element->kind) || element->state != ElementState::Undone) continue;
            element->state = ElementState::Normal;
            step.taken = UndoStep::Taken::Element;
            step.element = *element;
            break;
        }
        HistoryRecord* record = asHistory(entry);
        if (record == nullptr || record->active != 0 || !isUndoableRecord(record->kind)) continue;
        record->active = 1;
        applyHistory(elementList, *record, true);
        step.taken = UndoStep::Taken::Record;
        step.record = *record;
        break;
    }
    if (step.taken == UndoStep::Taken::Nothing) return step;
    modified = true;
    step.pathEnd = lastLiveEnd();
    return step;
}

// Nothing when no drawable element is live.
std::optional<Point> CMyDoc::lastLiveEnd() const {
    for (auto entry = elementList.rbegin(); entry != elementList.rend(); ++entry)
        if (const PatternElement* element = liveDrawable(*entry)) return element->end();
    return std::nullopt;
}

// No Undo is pending afterward, and the document is marked modified.
void CMyDoc::purge() {
    purgeEntries(elementList);
    undonePending = false;
    modified = true;
}

} // namespace korva
