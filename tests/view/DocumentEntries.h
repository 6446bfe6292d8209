#pragma once
// Entries put into a document as a file would bring them: with the states, ids and history
// records a test needs (hidden, undone, grabbed), which the drawing commands never make. The
// document's modified mark and undo bookkeeping stay as they were. Settings a test wants,
// changed as the whole setting.

#include "model/CMyDoc.h"

#include <algorithm>
#include <vector>

namespace korva::test {

inline void putEntries(CMyDoc& doc, const std::vector<Entry>& entries) {
    ElementList list = doc.elements();
    std::int32_t counter = doc.elementCounter();
    for (const Entry& entry : entries) {
        list.push_back(entry);
        if (const PatternElement* element = asElement(entry)) counter = std::max(counter, element->id);
    }
    const bool modified = doc.IsModified();
    const bool undoPending = doc.undoPending();
    doc.replaceAll(std::move(list), counter);
    doc.SetModifiedFlag(modified);
    doc.setUndoPending(undoPending);
}

inline void putEntry(CMyDoc& doc, const Entry& entry) { putEntries(doc, {entry}); }

template <class Change> void changeSettings(CMyDoc& doc, Change change) {
    PatternSettings settings = doc.settings();
    change(settings);
    doc.setSettings(settings);
}

} // namespace korva::test
