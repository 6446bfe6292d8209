#pragma once
// The one table of file formats: extension, reader, writer. Open and Save dispatch through
// it; nothing else decides by extension.

#include "formats/FormatResult.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace korva {

// Writers turn a const pattern into bytes; placing the pattern is the caller's step, taken
// only once the file is written (applyPlacement).
struct SaveRequest {
    const ElementList& elements;
    PatternSettings settings;
    std::string title;          // the pattern title: the file name without its extension
    std::filesystem::path path; // the name the user chose
};

struct SaveResult {
    std::optional<FormatError> error; // set: nothing was written
    ShiftResult placement;            // the move the file was written with; not yet applied
    bool bindsWindow = true;          // false for outputs that leave the window's file alone
    bool ok() const { return !error.has_value(); }
};

using ReaderFn = LoadResult (*)(std::string_view bytes, const ReadRequest& request);
using WriterFn = SaveResult (*)(const SaveRequest& request);

struct FileFormat {
    std::string_view extension; // lower case
    ReaderFn reader;            // null: nothing is read
    WriterFn writer;            // null: nothing is written
    // The writer exports the pattern for another program and leaves the window's file
    // alone; a window opened on such a file is saved only through Save As.
    bool exportOnly = false;
};

// The entry for an extension written all in lower case or all in upper case; a mixed-case
// or unknown extension has none.
const FileFormat* formatForExtension(std::string_view extension);

// The extension of a path without its dot ("" when there is none).
std::string extensionOf(const std::filesystem::path& path);

} // namespace korva

namespace korva {

// Reads `path` with the reader its extension selects. A file that cannot be read is
// refused with CannotOpen, an extension without a reader (a mixed-case one too) with NoReader.
LoadResult loadPatternFromPath(const std::filesystem::path& path, const ReadRequest& request);

} // namespace korva
