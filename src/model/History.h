#pragma once
// What a history record does to the elements it names when an Undo takes it back and when a
// Redo applies it again. Only elements whose id the record lists are touched, each found
// through a set of the ids, so a record of any size costs one pass over the list.

#include "model/ElementList.h"

namespace korva {

// True for the records an Undo takes back and a Redo applies again: every recorded edit, so
// that Undo follows the order in which the edits were made.
constexpr bool isUndoableRecord(ElementKind kind) {
    switch (kind) {
    case ElementKind::HistoryPointDrag:
    case ElementKind::HistoryReroute:
    case ElementKind::HistoryCut:
    case ElementKind::HistoryPaste:
    case ElementKind::HistoryRotate:
    case ElementKind::HistoryMirrorV:
    case ElementKind::HistoryMirrorH:
    case ElementKind::HistoryMirrorC:
    case ElementKind::HistoryMove: return true;
    default: return false;
    }
}

// Applies the record's inverse (`forward` false) or the operation itself (`forward` true) to
// the drawable elements it names, and leaves the mark each direction gives them. The record's
// own `active` flag is the caller's. A record of another kind changes nothing.
void applyHistory(ElementList& list, const HistoryRecord& record, bool forward);

} // namespace korva
