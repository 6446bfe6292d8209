#pragma once
// The snapshot of a pattern window that a recovery copy is made from, taken on the interface
// thread: a copy of the document's whole element list (live and hidden entries, history
// records, in order), its settings, id counter and undo state, and the file the window is
// bound to. Encoding and writing it happen on the worker (RecoveryWriter).

#include "formats/RecoveryFile.h"
#include "model/CMyDoc.h"

#include <cstdint>
#include <string>

namespace korva {

// `filePath` is the window's file, empty while it is a new pattern never saved or opened.
RecoveryCopy takeSnapshot(const CMyDoc& doc, const std::string& filePath, std::int64_t takenAt);

// The settings that a copy holds compare equal (a change on the publish bar is a change the
// copy must follow even when no element moved).
bool sameSettings(const PatternSettings& a, const PatternSettings& b);

} // namespace korva
