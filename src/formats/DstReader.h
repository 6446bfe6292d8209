#pragma once
// Tajima DST stitch files: normal stitches become Line elements and jumps Step elements,
// chained from the position the first record gives.

#include "formats/FileFormat.h"

#include <cstddef>
#include <cstdint>

namespace korva {

namespace dst {
inline constexpr std::size_t HeaderSize = 512;
inline constexpr std::size_t RecordSize = 3;
inline constexpr std::uint8_t EndMark = 0xF3; // third byte of the record that ends the file

// The movement a record encodes, in model units (no conversion, y not inverted).
Point decode(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

enum class RecordClass { Stitch, Jump, Ignored };
RecordClass classify(std::uint8_t b3);
} // namespace dst

// Reads a DST file. Whatever the file holds, the pattern becomes a single-head, Metric,
// 0.1 mm one; a record cut short before the end mark refuses the file as damaged.
LoadResult readDst(std::string_view bytes, const ReadRequest& request);

} // namespace korva
