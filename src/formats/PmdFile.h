#pragma once
// The drawing format of another quilting CAD ("Pelmo", extension pmd): a little-endian file
// of fixed 56-byte records in hundredths of a millimetre. Points are converted to and from
// 1/64 inch whatever the machine type and grid system in force.

#include "formats/FileFormat.h"

#include <cstddef>
#include <cstdint>

namespace korva {

namespace pmd {
inline constexpr std::size_t RecordSize = 56;     // fourteen int32
inline constexpr std::size_t HeaderSize = 100;    // as written (version 2)
inline constexpr std::size_t CountOffset = 48;    // record count, int32
inline constexpr std::int32_t WrittenVersion = 2;

// Record types.
inline constexpr std::int32_t TypeLine = 1;
inline constexpr std::int32_t TypeArc = 2;
inline constexpr std::int32_t TypeShape = 3; // two arcs through a chord; read only
inline constexpr std::int32_t TypeStep = 5;

// Where the first record starts for a file of this version.
constexpr std::size_t firstRecordOffset(std::int32_t version) {
    return version == 2 ? 100 : version == 1 ? 108 : 4;
}

// File units (0.01 mm) to 1/64 inch, rounding halves down.
std::int32_t toModel(double fileValue);
// 1/64 inch to file units, truncated toward zero; false when the result leaves int32.
bool toFile(double modelValue, std::int32_t& fileValue);
} // namespace pmd

// Reads the records into Line, Arc and Step elements. A file cut short inside its header or
// inside a record is refused as damaged; an empty file is an empty pattern.
LoadResult readPmdFile(std::string_view bytes, const ReadRequest& request);

// Writes the live lines, curves and steps with the pattern's minimum corner at (0, 0) and
// returns that placement; the pattern itself is not moved. A value that does not fit the
// file's int32 fields refuses the save and leaves the file untouched.
SaveResult writePmdFile(const SaveRequest& request);

} // namespace korva
