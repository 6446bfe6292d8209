#pragma once
// The .qui pattern file: what the machines load. The reader (PatternFileReader.cpp) and the
// writer (PatternFileWriter.cpp) share only the byte layout (PatternFileLayout.h).

#include "formats/FileFormat.h"

namespace korva {

LoadResult readPatternFile(std::string_view bytes, const ReadRequest& request);

// Writes the pattern placed at the machine origin through a temporary file and returns that
// placement; the pattern itself is not moved. A refused save (a value that does not fit its
// field) writes nothing.
SaveResult writePatternFile(const SaveRequest& request);

// The bytes of the file for the pattern moved by (dx, dy), without touching the pattern.
struct EncodedFile {
    std::optional<FormatError> error;
    std::string bytes;
};
EncodedFile encodePatternFile(const ElementList& elements, std::int32_t dx, std::int32_t dy,
                              const PatternSettings& settings, const std::string& title);

} // namespace korva
