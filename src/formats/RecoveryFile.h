#pragma once
// A recovery copy: everything a pattern window holds of its pattern, which the editor keeps
// while the window has unsaved changes (src/recovery) so that a crash or a power cut loses
// at most the last minute. Unlike a pattern file it is not a machine's file but the window's
// own state: every entry of the element list in its order, live or hidden (undone, cut,
// hidden by an undone Paste), the history records that Undo and Redo walk, the id counter,
// whether an Undo left something to redo, the pattern settings in full, and the file the
// window is bound to. Restored, the window is what it was, Undo and Redo included.
//
// A copy ends in a checksum of everything before it: a copy cut short or changed on the disk
// is refused as damaged, never restored half.

#include "formats/FileFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

// The extension of recovery copies; korva-cli and Open read them as any pattern file.
inline constexpr std::string_view RecoveryExtension = "korva-recovery";

struct RecoveryCopy {
    ElementList elements;
    std::int32_t elementCounter = 0;
    bool undoPending = false;
    PatternSettings settings;
    // The file the window is bound to (Save writes there); empty for a new pattern.
    std::string filePath;
    // The window was a new pattern, never bound to a file.
    bool newPattern = true;
    // When the copy was taken, in seconds since 1970 (UTC).
    std::int64_t takenAt = 0;
};

std::string encodeRecoveryCopy(const RecoveryCopy& copy);

struct RecoveryRead {
    std::optional<FormatError> error; // set: damaged or not a copy, and `copy` is empty
    RecoveryCopy copy;
    bool ok() const { return !error.has_value(); }
};
RecoveryRead readRecoveryCopy(std::string_view bytes);

// The format table's reader: the pattern of the copy with its settings. What only a window
// needs (the file name, the undo state) is left to readRecoveryCopy's callers.
LoadResult readRecoveryFile(std::string_view bytes, const ReadRequest& request);

} // namespace korva
