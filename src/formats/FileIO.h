#pragma once
// Whole-file reading and crash-safe writing. A write goes to a temporary file in the
// target's folder and is renamed over the target only once it is complete, so a failed
// save leaves the previous file untouched.

#include "formats/FormatResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

// The file's bytes, or CannotOpen.
std::optional<std::string> readFileBytes(const std::filesystem::path& path, FormatError* error = nullptr);

// Writes `bytes` to `path` through a temporary file and a rename; nullopt on success.
std::optional<FormatError> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace korva
