#pragma once
// Whole-file reading and crash-safe writing. A write goes to a temporary file in the
// target's folder and is renamed over the target only once it is complete, so a failed
// save leaves the previous file untouched.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

// Why a file could not be read or written, in English, naming the path.
struct StorageError {
    std::string detail;
};

// The bytes of a file, in a buffer of their own that can be freed as soon as they have been
// read through. The buffer is not cleared before the file fills it: a drawing can be over
// 100 MB, and clearing it first would write every page once more for nothing.
class FileBytes {
  public:
    FileBytes() = default;
    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    // Gives the memory back; the bytes are empty from then on.
    void release() {
        data_.reset();
        size_ = 0;
    }

  private:
    friend std::optional<FileBytes> readFile(const std::filesystem::path& path, StorageError* error);
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// The bytes of a regular file. Anything else (a folder, a device, a pipe) is refused: a
// device such as /dev/zero would never end, and a pipe could block the program forever.
std::optional<FileBytes> readFile(const std::filesystem::path& path, StorageError* error = nullptr);

// The same in a string, for the small files that are kept as text.
std::optional<std::string> readFileBytes(const std::filesystem::path& path, StorageError* error = nullptr);

// Writes `bytes` to `path` through a temporary file and a rename; nullopt on success. A
// symbolic link is followed, so the file it points to is replaced and the link stays; a
// file being replaced keeps its permissions.
std::optional<StorageError> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace korva
