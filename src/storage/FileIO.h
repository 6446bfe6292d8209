#pragma once
// Whole-file reading and crash-safe writing. A write goes to a temporary file in the
// target's folder and is renamed over the target only once it is complete, so a failed
// save leaves the previous file untouched.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

// Why a file could not be read or written, in English, naming the path.
struct StorageError {
    std::string detail;
};

// The bytes of a regular file. Anything else (a folder, a device, a pipe) is refused: a
// device such as /dev/zero would never end, and a pipe could block the program forever.
std::optional<std::string> readFileBytes(const std::filesystem::path& path, StorageError* error = nullptr);

// Writes `bytes` to `path` through a temporary file and a rename; nullopt on success. A
// symbolic link is followed, so the file it points to is replaced and the link stays; a
// file being replaced keeps its permissions.
std::optional<StorageError> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace korva
