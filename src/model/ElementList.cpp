/*
 * Implements the whole-list helpers (bounds, extents, moving, the drawable check, purging) and the
 * entry container itself. The container keeps its slots in blocks of BlockSize, links them by
 * 32-bit prev and next indices, and never moves a slot once built. Erased slots go on a free list
 * headed by freeHead and are taken again before any new slot is built. Extents widen whatever
 * values the caller passes in, and shiftFollowing works out a vector that moveElements then
 * applies. Erasing the last entry clears the store.
 */
#include "model/ElementList.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace korva {

namespace {
// What std::fmin and std::fmax give (a NaN gives way to a number), without a call into the
// maths library for every element: the extents of a pattern of a million stitches are taken
// more than once when it is opened and saved.
double smaller(double a, double b) { return b < a || std::isnan(a) ? b : a; }
// A NaN on either side gives way: larger(NaN, 3) is 3 because a is NaN, and larger(3, NaN) is 3
// because NaN > 3 is false.
double larger(double a, double b) { return b > a || std::isnan(a) ? b : a; }
} // namespace

Box elementBounds(const PatternElement& element) {
    // Every other kind is boxed by points[0] and points[1] alone.
    if (isCurve(element.kind)) return arcBounds(element);
    const Point a = element.points[0];
    const Point b = element.points[1];
    return {double(std::min(a.x, b.x)), double(std::min(a.y, b.y)), double(std::max(a.x, b.x)),
            double(std::max(a.y, b.y))};
}

void computeExtents(const ElementList& list, double& minX, double& maxX, double& minY, double& maxY) {
    if (list.empty()) {
        minX = maxX = minY = maxY = 0.0;
        return;
    }
    for (const Entry& entry : list) {
        const PatternElement* element = liveDrawable(entry);
        // Hidden elements and history records do not widen the extents.
        if (!element) continue;
        const Box box = elementBounds(*element);
        // From the Extents defaults, a single line from (10, 20) to (30, 5) gives minX 10, maxX
        // 30, minY 5 and maxY 20.
        minX = smaller(minX, box.minX);
        maxX = larger(maxX, box.maxX);
        minY = smaller(minY, box.minY);
        maxY = larger(maxY, box.maxY);
    }
}

Extents patternExtents(const ElementList& list) {
    Extents extents;
    computeExtents(list, extents.minX, extents.maxX, extents.minY, extents.maxY);
    return extents;
}

void moveElements(ElementList& list, ElementList::iterator position, std::int32_t dx, std::int32_t dy,
                  std::optional<Point>* firstStart) {
    // Only the entries from `position` to the tail move, not the whole list.
    for (auto it = position; it != list.end(); ++it) {
        PatternElement* element = liveDrawable(*it);
        if (!element) continue;
        for (int i = 0; i < element->pointTotal(); ++i) {
            element->points[i].x = saturatingAdd(element->points[i].x, dx);
            element->points[i].y = saturatingAdd(element->points[i].y, dy);
        }
        // Only the first moved element's start is kept, after it has moved.
        if (firstStart && !firstStart->has_value()) *firstStart = element->start();
    }
}

ShiftResult shiftFollowing(ElementList& list, ElementList::iterator position, const double X[3],
                           const double Y[3]) {
    ShiftResult result;
    // With X[1] = 10 and X[2] = 12.7, dx is 2; with X[2] = 7.3, dx is -2.
    result.dx = truncToInt(X[2] - X[1]);
    result.dy = truncToInt(Y[2] - Y[1]);
    // dx and dy are still reported when nothing moves.
    if (position == list.end()) return result;
    result.applied = true;
    moveElements(list, position, result.dx, result.dy, &result.firstStart);
    return result;
}

bool hasDrawableEntries(const ElementList& list) {
    for (const Entry& entry : list) {
        const PatternElement* element = asElement(entry);
        if (element && isDrawable(element->kind)) return true;
    }
    return false;
}

void purgeEntries(ElementList& list) { list.clear(); }

} // namespace korva

// --- The container --------------------------------------------------------------------------

namespace korva {

// A line is the bulk of every big pattern; its slot, links included, is held to this.
static_assert(ElementList::slotBytes <= 56, "a line's slot grew past its design bound");

ElementList::ElementList(std::initializer_list<Entry> entries) : ElementList() {
    // Entries are pushed one by one, so the copy gets fresh slots in list order, with no free
    // list.
    for (const Entry& entry : entries) push_back(entry);
}

ElementList::ElementList(const ElementList& other) : ElementList() {
    for (const Entry& entry : other) push_back(entry);
}

ElementList& ElementList::operator=(const ElementList& other) {
    if (this != &other) {
        // The copy is built before *this changes, so a throw while copying leaves this list as it
        // was.
        ElementList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ElementList::ElementList(ElementList&& other) noexcept : store_(std::move(other.store_)) {}

ElementList& ElementList::operator=(ElementList&& other) noexcept {
    if (this != &other) store_ = std::move(other.store_);
    return *this;
}

std::uint32_t ElementList::takeSlot() {
    // The store is made on the first insert; a new or moved-from list has none.
    if (!store_) store_ = std::make_unique<Store>();
    Store& s = *store_;
    // Freed slots are reused first, the last one freed taking the next entry.
    if (s.freeHead != None) {
        const std::uint32_t index = s.freeHead;
        s.freeHead = s.at(index).next;
        return index;
    }
    // One slot number stays free as the end marker: positions are 32-bit.
    if (s.used == None) throw std::length_error("element list: more entries than positions");
    // An index's high bits pick the block and its low bits the slot in it; a new block is
    // allocated once `used` runs past the blocks already held.
    if ((s.used >> BlockBits) == s.blocks.size())
        s.blocks.emplace_back(static_cast<Slot*>(::operator new(sizeof(Slot) * BlockSize)));
    // The slot is built here, on its first use; the store destroys the slots it built.
    new (&s.blocks[s.used >> BlockBits].get()[s.used & (BlockSize - 1)]) Slot{Entry(), None, None};
    return s.used++;
}

ElementList::iterator ElementList::insert(const_iterator position, Entry entry) {
    const std::uint32_t index = takeSlot();
    Store& s = *store_;
    Slot& slot = s.at(index);
    slot.entry = std::move(entry);
    const std::uint32_t next = position.index_;
    // Inserting before end() links the new slot after the current tail.
    const std::uint32_t prev = next == None ? s.tail : s.at(next).prev;
    slot.prev = prev;
    slot.next = next;
    (prev == None ? s.head : s.at(prev).next) = index;
    (next == None ? s.tail : s.at(next).prev) = index;
    ++s.count;
    return {store(), index};
}

ElementList::iterator ElementList::erase(const_iterator position) {
    Store& s = *store_;
    const std::uint32_t index = position.index_;
    Slot& slot = s.at(index);
    const std::uint32_t prev = slot.prev;
    const std::uint32_t next = slot.next;
    (prev == None ? s.head : s.at(prev).next) = next;
    (next == None ? s.tail : s.at(next).prev) = prev;
    // The entry's out-of-line part goes now, not when the slot is reused.
    slot.entry = Entry();
    slot.prev = None;
    // The freed slot joins the free list through its own next link.
    slot.next = s.freeHead;
    s.freeHead = index;
    --s.count;
    // When the list becomes empty, the whole store is cleared; `next` is then None, so the
    // returned iterator is end().
    if (s.count == 0) clear();
    return {store(), next};
}

ElementList::iterator ElementList::erase(const_iterator first, const_iterator last) {
    while (first != last) first = erase(first);
    return {store(), last.index_};
}

void ElementList::clear() {
    // A list that has no store has nothing to clear.
    if (store_) store_->reset();
}

} // namespace korva
