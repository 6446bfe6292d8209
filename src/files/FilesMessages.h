#pragma once
// The texts of the File commands of a pattern window: the dialog filters, the question asked
// before a pattern is discarded, and what the window says when a file is refused or a save
// fails. Every one comes from the resource set in force; the English detail a format gives
// follows on a line of its own, for whoever reports the problem.

#include "formats/FileFormat.h"
#include "platform/ViewHost.h"

#include <optional>
#include <string>
#include <string_view>

namespace korva {

// The question asked before a modified pattern is discarded, in the language of the interface.
inline constexpr int SaveModifiedQuestionString = 2052;
inline constexpr std::string_view SaveDefaultExtension = ".qui";

// The filters of the open and save dialogs, ending with the set's "all files" entry.
std::string openFileFilter(const ViewHost& host);
std::string saveFileFilter(const ViewHost& host);

// Opening a file whose extension has no reader (unknown, mixed case, or one we only write).
std::string unsupportedOpenMessage(std::string_view extension, const ViewHost& host);
// Save As to a name whose extension has no writer.
std::string unsupportedSaveMessage(std::string_view extension, const ViewHost& host);
// What the window shows when `format`'s reader refused the file; nothing when the refusal is
// silent.
std::optional<std::string> readRefusalMessage(const FormatError& error, const FileFormat& format,
                                              const ViewHost& host);
// A save that wrote nothing.
std::string saveFailedMessage(const FormatError& error, const ViewHost& host);

} // namespace korva
