#pragma once
// The ordered list of a pattern's entries and the whole-list operations many parts call.

#include "model/EntryStore.h"
#include "model/Geometry.h"
#include "model/PatternElement.h"

#include <deque>
#include <optional>

namespace korva {

// Box of a drawable element: its two points for lines and steps, the true arc extent for curves.
Box elementBounds(const PatternElement& element);

// Widens the incoming extremes by every live drawable element. An empty list sets all
// four to 0; a list without live drawable elements leaves them as they came.
void computeExtents(const ElementList& list, double& minX, double& maxX, double& minY, double& maxY);

struct Extents {
    double minX = 1000000.0;
    double maxX = -1000000.0;
    double minY = 1000000.0;
    double maxY = -1000000.0;
};
// computeExtents started from the usual 1,000,000 / -1,000,000.
Extents patternExtents(const ElementList& list);

struct ShiftResult {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    // False when there was no position to move from: the caller then leaves its current
    // point alone as well.
    bool applied = false;
    // Start point of the first element moved, in model units, if any was moved.
    std::optional<Point> firstStart;
};

// Moves every live drawable element from `position` to the tail by (X[2]-X[1], Y[2]-Y[1]),
// each truncated toward zero. `position == list.end()` moves nothing. The view applies
// the vector to its current point and takes its start point from `firstStart`.
ShiftResult shiftFollowing(ElementList& list, ElementList::iterator position, const double X[3],
                           const double Y[3]);
// Moves every live drawable element of the list by (dx, dy), saturating at the int32 range.
void moveElements(ElementList& list, ElementList::iterator position, std::int32_t dx, std::int32_t dy,
                  std::optional<Point>* firstStart = nullptr);

// True when any entry is of a drawable kind, whatever its state.
bool hasDrawableEntries(const ElementList& list);

// Frees every entry.
void purgeEntries(ElementList& list);

// Which fill owns each line. A fill's stitches are ordinary Line elements after it: it owns
// the next `pointCount` lines that no earlier fill owns. Hidden lines count too: a Cut or an
// Undo that hides a stitch can bring it back, and it must come back as a stitch, not give
// the fill the next ordinary line meanwhile. Whatever removes an owned line for good lowers
// its fill's count; the file writer writes the live ones.
template <class Iterator>
class StitchOwners {
  public:
    // `none` is what owner() answers for an entry no fill owns (the list's end).
    explicit StitchOwners(Iterator none) : none_(none) {}
    // Called for every entry in list order: the fill that owns this one, or `none`.
    Iterator owner(Iterator entry) {
        const PatternElement* element = asElement(*entry);
        if (element == nullptr) return none_;
        if (isFill(element->kind)) {
            if (element->isLive() && element->fill().pointCount > 0)
                waiting_.push_back({entry, element->fill().pointCount});
            return none_;
        }
        if (element->kind != ElementKind::Line || waiting_.empty()) return none_;
        const Iterator fill = waiting_.front().fill;
        if (--waiting_.front().unclaimed == 0) waiting_.pop_front();
        return fill;
    }

  private:
    struct Waiting {
        Iterator fill;
        std::int32_t unclaimed;
    };
    // The fills whose lines are being passed, the earliest first.
    std::deque<Waiting> waiting_;
    Iterator none_;
};

// A fill loses one of its stitches for good; true when none is left and the fill should go.
inline bool loseStitch(PatternElement& fill) { return --fill.fill().pointCount <= 0; }

} // namespace korva
