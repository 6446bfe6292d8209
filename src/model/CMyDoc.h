#pragma once
// The pattern document: the element list with the invariants that hold over it, and the
// pattern settings that files carry. Element ids come from `elementCounter`, and every
// element that is appended or inserted takes the next one, marks the document modified and
// ends what an Undo left to redo. How the list is stored is the document's own business:
// callers walk it and change it through the operations below. Display state (zoom, tools,
// the window's file name) lives with the pattern window's features, not here.

#include "model/ElementList.h"
#include "model/MachineSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korva {

class CMyDoc {
  public:
    using Position = ElementList::const_iterator;

    // --- Walks ----------------------------------------------------------------------------
    const ElementList& elements() const { return elementList; }
    bool empty() const { return elementList.empty(); }
    std::size_t size() const { return elementList.size(); }
    // The id the last new element took (0 before the first).
    std::int32_t elementCounter() const { return counter; }

    // --- Changes that keep the invariants ----------------------------------------------------
    // Appends a drawn element as a live one with the next id, which it returns.
    std::int32_t append(PatternElement element);
    // The same in front of `position` (Modify's re-route inserts into the middle of the path).
    std::int32_t insert(Position position, PatternElement element);
    // Appends a history record of an operation that changed the pattern. Records and moves
    // leave undone entries alone: what a later Redo may still bring back is the editing
    // commands' decision.
    void appendHistory(HistoryRecord record);
    // Takes the two elements at the tail out when they are live elements with these ids, in
    // this order; false (and nothing changed) otherwise. The fill generator replaces its two
    // boundaries this way.
    bool removeTailPair(std::int32_t firstId, std::int32_t secondId);
    // Moves every live drawable element by (dx, dy), saturating; with `record`, marks them
    // moved and records the move as a HistoryMove. False when nothing was moved.
    bool moveAll(std::int32_t dx, std::int32_t dy, bool record = false);
    // Puts the end of the last live drawable element at `end` and gives the end it had.
    std::optional<Point> moveLastEnd(Point end);

    // A whole pattern in place of the current one (a file was read): its elements, the
    // counter its ids went up to, and a clean, unmodified state with nothing to redo.
    void replaceAll(ElementList elements, std::int32_t elementCounter);

    // --- Undo bookkeeping --------------------------------------------------------------------
    // An Undo has left undone entries in the list; the next change discards them.
    bool undoPending() const { return undonePending; }
    void setUndoPending(bool pending) { undonePending = pending; }
    // Frees the elements and history records an Undo left undone.
    void discardUndone();

    // --- Settings and state ------------------------------------------------------------------
    PatternSettings& settings() { return patternSettings; }
    const PatternSettings& settings() const { return patternSettings; }

    bool IsModified() const { return modified; }
    void SetModifiedFlag(bool value = true) { modified = value; }

    bool OnNewDocument() {
        SetModifiedFlag(false);
        return true;
    }
    // Records the path only: the window reads the file after its initial update.
    void Serialize(bool loading, const std::string& path) {
        if (!loading) return;
        pathName = path;
        openedFromFile = true;
    }
    bool openedFromFile = false;
    std::string pathName;

  private:
    // Every change to the pattern ends what could be redone and marks the document.
    void changed();

    ElementList elementList;
    std::int32_t counter = 0;
    bool undonePending = false;
    bool modified = false;
    PatternSettings patternSettings;
};

} // namespace korva
