#pragma once
// The pattern document: the element list with the invariants that hold over it, and the
// pattern settings that files carry. Element ids come from `elementCounter`, and every
// element that is appended or inserted takes the next one, marks the document modified and
// ends what an Undo left to redo. How the list is stored is the document's own business:
// callers walk it and change it through the operations below. The document also owns what
// belongs to the pattern rather than to a window showing it: the settings files carry, the
// file it is bound to and the modified mark; others read them and change them only through
// the operations here. Display state (zoom, tools) lives with the pattern window's features.

#include "model/ElementList.h"
#include "model/FileIdentity.h"
#include "model/MachineSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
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
    // Appends a history record of an operation that changed the pattern. Like a drawn
    // element it ends what an Undo left to redo: a Redo after it would bring back an element
    // the operation never saw, where the path no longer is.
    void appendHistory(HistoryRecord record);
    // Takes the two elements at the tail out when they are live elements with these ids, in
    // this order; false (and nothing changed) otherwise. The fill generator replaces its two
    // boundaries this way.
    bool removeTailPair(std::int32_t firstId, std::int32_t secondId);
    // Takes the last entry out when it is the live element with this id (a line appended for
    // a save that then did not go ahead); false, with nothing changed, otherwise.
    bool removeTail(std::int32_t id);
    // Moves every live drawable element by (dx, dy), saturating; with `record`, marks them
    // moved and records the move as a HistoryMove (ending what could be redone). Without a
    // record the pattern moves as a whole, a placement: the hidden elements go along, so that
    // a Redo brings one back where the path now is. False when nothing live was moved.
    bool moveAll(std::int32_t dx, std::int32_t dy, bool record = false);
    // Puts the end of the last live drawable element at `end` and gives the end it had; an
    // undone element that started there starts at `end` too, so a Redo still joins the path.
    std::optional<Point> moveLastEnd(Point end);

    // --- Selection marks ----------------------------------------------------------------------
    // Picking and Select All mark elements selected (state 2) and normal again. A mark is what
    // the window shows of a choice, not a change of the pattern: these two neither mark the
    // document modified nor end what an Undo left to redo, so a pick between an Undo and its
    // Redo loses nothing, and selecting in a saved pattern does not ask to save it again.
    // The state of the element at `position`; nothing for an entry that is not an element.
    void setState(Position position, std::int32_t state);
    // Every live drawable element takes `state`; how many there were.
    std::size_t setLiveStates(std::int32_t state);

    // --- Vertex editing (Modify) ------------------------------------------------------------
    // Which vertex of an element a grab took.
    enum class Vertex : std::uint8_t { Start, Through, End };
    // Gives the live drawable elements named here the state beside their id (the marks of
    // grabbed vertices) and returns how many it found. A mark is display state, not a change
    // of the pattern: files do not carry it, so nothing is discarded and the modified mark
    // stays as it was.
    std::size_t markLive(const std::unordered_map<std::int32_t, std::int32_t>& stateById);
    struct MovedVertex {
        std::int32_t id = 0;
        Vertex vertex = Vertex::Start;
        Point from{};
    };
    // Drops the grabbed vertices: the named vertex of each live drawable element named here
    // goes to `to` (model units) and the element takes the moved mark of its vertex. A change
    // of the pattern: what an Undo left to redo goes first (a Redo would otherwise bring back
    // an element where the path no longer is), the document is modified, and a
    // HistoryPointDrag lists every moved id with the new vertex and the old one of the first.
    // Returns what moved, in list order; nothing changes when nothing named is live.
    std::vector<MovedVertex> dropVertices(const std::unordered_map<std::int32_t, Vertex>& grabbed, Point to);
    // Inserts a drawn element as append() does, but in front of the element with id `beforeId`
    // (a re-route goes in front of the element it replaces; among a fill's stitches a line
    // becomes one of them), and returns the new id; 0 when no
    // element has that id, with nothing changed, or when the discard every change starts with
    // takes that element away (an undone one, or one an undone Paste hid).
    std::int32_t insertBefore(std::int32_t beforeId, PatternElement element);
    // Closes a re-route: the element with id `replacedId` is hidden, and one HistoryReroute
    // names it with the detour (every drawable element from id `firstDetourId` on), so that
    // an Undo takes the whole re-route back at once. A change, like any other. False, with
    // nothing changed, when no element has that id.
    bool replaceWithDetour(std::int32_t replacedId, std::int32_t firstDetourId);

    // A whole pattern in place of the current one (a file was read): its elements, the
    // counter its ids went up to, and a clean, unmodified state with nothing to redo. With
    // settings, the file's settings come along.
    void replaceAll(ElementList elements, std::int32_t elementCounter);
    void replaceAll(ElementList elements, std::int32_t elementCounter, const PatternSettings& fileSettings);

    // --- Undo bookkeeping --------------------------------------------------------------------
    // An Undo has left undone entries in the list; the next change discards them.
    bool undoPending() const { return undonePending; }
    void setUndoPending(bool pending) { undonePending = pending; }
    // Frees the elements and history records an Undo left undone.
    void discardUndone();

    // What one Undo or Redo changed.
    struct UndoStep {
        enum class Taken { Nothing, Element, Record };
        Taken taken = Taken::Nothing;
        // The element hidden (as it was while live) or shown again (as it now is).
        PatternElement element;
        // The record taken back or applied again.
        HistoryRecord record;
        // Where the path ends now: the end of the last live element, or, when none is left,
        // the start of the earliest element the walk passed or hid. Nothing when the walk
        // met no drawn element at all.
        std::optional<Point> pathEnd;
    };
    // Takes back the last thing done: walks from the tail to the first live drawn element,
    // which it hides, or the first record in effect, whose operation it inverts. Hidden
    // elements, fills, records already undone and vertex-drag records are passed over.
    UndoStep undoLast();
    // Brings back the first thing still undone: walks from the head to the first hidden drawn
    // element, which it shows, or the first undone record, which it applies again.
    UndoStep redoFirst();
    // The end of the last live drawn element, if any.
    std::optional<Point> lastLiveEnd() const;
    // Empties the pattern: nothing is left to undo or redo. Ids are not issued again.
    void purge();

    // --- Clipboard and delete (CMyDoc_Clipboard.cpp) --------------------------------------
    // Copies of the elements the last Copy or Cut took, in list order. Each keeps the id of
    // the element it was copied from as a label only: that element may be gone since, so
    // nothing here refers to it. Opening another file or emptying the pattern leaves the
    // clipboard as it is.
    const std::vector<PatternElement>& clipboard() const { return clipboardCopies; }
    // Copy: the selected (state 2) drawable elements go into the clipboard in place of what it
    // held, and are selected no more. It changes nothing a file holds, so the document stays
    // unmodified and what an Undo left stays redoable. Returns how many were copied; with none
    // selected the clipboard keeps what it had.
    std::size_t copySelection();
    // Cut: the same copy, then the elements are hidden (state -6) and one HistoryCut naming
    // every one of them is appended. The path keeps its gap until the cut is undone. With
    // none selected nothing changes.
    std::size_t cutSelection();

    // The pens a Paste gives its new elements: lines take the line colour, curves become arcs
    // in the tool colour, steps keep their kind, dashed in the step colour; all of them take
    // the tool's pen width, and lines and arcs its pen style.
    struct PastePens {
        std::int32_t penWidth = 1;
        std::int32_t penStyle = 0;
        Colour toolColour = 0;
        Colour lineColour = 0;
        Colour stepColour = 0;
    };
    struct PasteResult {
        std::size_t pasted = 0;
        // Where the first new element starts and the last one ends, in model units.
        std::optional<Point> start;
        std::optional<Point> end;
    };
    // Paste: a new element for each copy in the clipboard, in this pattern's units (converted
    // as the file readers convert when it was copied in another setting), with the next ids,
    // chained one after
    // another from `from` (model units; without a point the first copy stays where it was
    // copied from), at the tail or in front of the element with id `beforeId` (at the tail
    // when there is none), and one HistoryPaste naming them all. The chaining stays in model
    // units, so no rounding opens a gap between the copies.
    PasteResult paste(std::optional<Point> from, const PastePens& pens,
                      std::optional<std::int32_t> beforeId = std::nullopt);

    struct DeleteResult {
        std::size_t removed = 0;
        // Nothing drawable was left: the pattern was emptied, its history with it.
        bool purged = false;
    };
    // Delete: the selected drawable elements are freed for good, and every live element after
    // each one moves by that element's start minus its end, so the path closes over the gap.
    // The elements a Cut hid move along with the path after them. A fill whose stitch lines
    // go loses them from its count, and a fill left with none goes too. Undone entries are
    // discarded first; nothing is recorded: a Delete cannot be undone.
    DeleteResult deleteSelection();
    // The start of the first live drawn element, if any.
    std::optional<Point> firstLiveStart() const;

    // --- Settings ----------------------------------------------------------------------------
    // The settings are the pattern's, but choosing them is not editing it: none of these marks
    // the document modified, as a machine chosen on the bar never did.
    const PatternSettings& settings() const { return patternSettings; }
    // All of them at once (a new window's, or a test's fixture).
    void setSettings(const PatternSettings& settings) { patternSettings = settings; }
    // The machine type and grid system with the main grid step that follows from them and,
    // when asked, the needle-row defaults of that setting.
    void installSetting(int machineType, GridSystem grid, bool resetRowDistances);
    void setPrecision(std::uint8_t precision) { patternSettings.precisionSetting = precision; }
    void setDataWidth(int width) { patternSettings.dataWidth = width; }
    void setFillParameters(double density, double stitchStep) {
        patternSettings.fillDensity = density;
        patternSettings.fillStitchStep = stitchStep;
    }

    // --- File identity and the modified mark ---------------------------------------------
    bool IsModified() const { return modified; }
    void SetModifiedFlag(bool value = true) { modified = value; }

    bool OnNewDocument() {
        SetModifiedFlag(false);
        return true;
    }
    // Records the path only: the window reads the file after its initial update.
    void Serialize(bool loading, const std::string& path) {
        if (!loading) return;
        path_ = path;
        openedFromFile_ = true;
    }
    // The framework made this document for a file, which the window reads at its initial update.
    bool openedFromFile() const { return openedFromFile_; }
    // The path of the file the document stands for: the framework's until it is read, the
    // bound file's after an Open or Save; empty when there is none.
    const std::string& pathName() const { return path_; }
    // The file the pattern was last read from or written to.
    const FileIdentity& file() const { return fileIdentity; }
    // The pattern now stands for this file (it was read from it or written to it): it is
    // unmodified.
    void bindToFile(const FileIdentity& identity);
    // The file the framework named could not be read: it is not this pattern's, and a later
    // Save asks for a name instead of overwriting it.
    void forgetPathName() { path_.clear(); }

  private:
    // The selected drawable elements as live copies, in list order; each one itself is left in
    // `sourceState` and, with `ids`, named there.
    std::vector<PatternElement> takeSelection(std::int32_t sourceState, std::vector<std::int32_t>* ids);
    // Every change to the pattern ends what could be redone and marks the document.
    void changed();
    // A new live element with the next id in front of `at`; the caller has made the change.
    std::int32_t placeNew(ElementList::iterator at, PatternElement element);
    // The element with this id, or end().
    ElementList::iterator findElement(std::int32_t id);
    // `lines` new lines go in front of `before`: the fill that owns it, if any, owns them too.
    void widenOwningFill(ElementList::iterator before, std::int32_t lines);

    ElementList elementList;
    std::int32_t counter = 0;
    bool undonePending = false;
    bool modified = false;
    PatternSettings patternSettings;
    FileIdentity fileIdentity;
    std::string path_;
    bool openedFromFile_ = false;
    std::vector<PatternElement> clipboardCopies;
    // The coordinate setting the clipboard's copies were taken in: a Paste after another
    // pattern was opened converts them to the units of the one it pastes into.
    int clipboardMachineType = MachineType::MultiNeedle;
    GridSystem clipboardGrid = GridSystem::English;
};

} // namespace korva
