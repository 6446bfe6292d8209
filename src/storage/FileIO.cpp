#include "storage/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace korva {

namespace {

std::string reason(int error) { return std::strerror(error); }

// Follows symbolic links from `path` to the entry a write must replace: the file a link
// points to (which need not exist yet), or `path` itself when it is no link.
std::optional<std::filesystem::path> followLinks(const std::filesystem::path& path, int& error) {
    std::filesystem::path target = path;
    // The system's own limit on links followed in one lookup.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat entry{};
        if (::lstat(target.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return target;
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = ec.value();
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = ELOOP;
    return std::nullopt;
}

} // namespace

std::optional<FileBytes> readFile(const std::filesystem::path& path, StorageError* error) {
    auto fail = [&](const std::string& what) -> std::optional<FileBytes> {
        if (error) *error = StorageError{path.string() + ": " + what};
        return std::nullopt;
    };
    // Opened without blocking, so that a pipe with no writer cannot hang the open; for the
    // regular files read below the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(reason(errno));
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        const int cause = errno;
        ::close(fd);
        return fail(reason(cause));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file");
    }

    // Read straight into the buffer, sized by what the file holds now (one byte more shows
    // the end without a second read); a file that grows while it is read is read to its end.
    FileBytes bytes;
    std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    bytes.data_ = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t got = 0;
    for (;;) {
        if (got == capacity) {
            std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(2 * capacity);
            std::memcpy(larger.get(), bytes.data_.get(), got);
            bytes.data_ = std::move(larger);
            capacity *= 2;
        }
        const ssize_t n = ::read(fd, bytes.data_.get() + got, capacity - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int cause = errno;
            ::close(fd);
            return fail("read error: " + reason(cause));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.size_ = got;
    return bytes;
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path, StorageError* error) {
    const std::optional<FileBytes> bytes = readFile(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->view());
}

std::optional<StorageError> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    auto fail = [&](const std::string& what) { return StorageError{path.string() + ": " + what}; };
    int linkError = 0;
    const std::optional<std::filesystem::path> resolved = followLinks(path, linkError);
    if (!resolved) return fail(reason(linkError));
    const std::filesystem::path& target = *resolved;

    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::random_device random;
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on the chained operator+.
        std::string name = ".";
        name.append(target.filename().string()).append(".korva-").append(std::to_string(random())).append(".tmp");
        temporary = folder / name;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(reason(errno));
    auto discard = [&](int cause) {
        ::unlink(temporary.c_str());
        return fail(reason(cause));
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int cause = errno;
            ::close(fd);
            return discard(cause);
        }
        written += static_cast<std::size_t>(n);
    }
    // The handle is closed whatever the sync says.
    const int synced = ::fsync(fd);
    const int syncCause = errno;
    const int closed = ::close(fd);
    const int closeCause = errno;
    if (synced != 0) return discard(syncCause);
    if (closed != 0) return discard(closeCause);

    // Keep the permissions of a file being replaced.
    struct stat old{};
    if (::stat(target.c_str(), &old) == 0) ::chmod(temporary.c_str(), old.st_mode & 07777);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return discard(errno);
    return std::nullopt;
}

} // namespace korva
