#pragma once
// The byte layout of the .qui pattern file that its reader and its writer share.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korva::quifile {

inline constexpr std::string_view Magic = "TAVO";
inline constexpr std::size_t HeaderSize = 256;
inline constexpr std::size_t RowOffsets[3] = {38, 86, 134}; // front, middle, back needle rows
inline constexpr std::size_t RowBytes = 48;
inline constexpr std::uint8_t BigDataMark = 0xAB; // at offset 255: 4-byte coordinates
inline constexpr std::uint16_t EndMarker = 0xFFFF;
inline constexpr std::uint32_t MaxRecordPoints = 0xFFFF; // a record counts its points in 16 bits

enum RecordKind : std::uint16_t { LineRun = 1, ArcRecord = 2, StepRun = 4, CStepRun = 5 };

} // namespace korva::quifile
