/*
 * Reads whole files into a string, and writes files through a uniquely named temporary in the
 * target's folder that is written out, synced and then renamed over the target. Each failure
 * becomes a FormatError: CannotOpen when reading and CannotWrite when writing. After the temporary
 * is created, a failed write step unlinks it.
 */
#include "formats/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <random>
#include <unistd.h>

namespace korva {

std::optional<std::string> readFileBytes(const std::filesystem::path& path, FormatError* error) {
    // `error` may be null; then a failure shows only as nullopt.
    auto fail = [&](std::string detail) -> std::optional<std::string> {
        if (error) *error = FormatError{FormatErrorCode::CannotOpen, std::move(detail)};
        return std::nullopt;
    };
    std::error_code ec;
    // A folder gets its own message rather than being left to fopen; if is_directory itself fails,
    // it sets ec and the path counts as no folder.
    if (std::filesystem::is_directory(path, ec)) return fail(path.string() + " is a folder");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return fail(path.string() + ": " + std::strerror(errno));
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return fail(path.string() + ": read error");
    return bytes;
}

std::optional<FormatError> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    auto fail = [&](const std::string& what) {
        return FormatError{FormatErrorCode::CannotWrite, path.string() + ": " + what};
    };
    // The temporary shares the target's folder so the rename stays on one file system; a bare file
    // name uses ".".
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::random_device random;
    std::filesystem::path temporary;
    int fd = -1;
    // Up to 16 random names are tried. O_EXCL makes open fail with EEXIST when a name is taken,
    // and that is the only error that leads to another try.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on the chained operator+.
        std::string name = ".";
        name.append(path.filename().string()).append(".korva-").append(std::to_string(random())).append(".tmp");
        temporary = folder / name;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(std::strerror(errno));
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop resumes at the offset reached; EINTR
    // retries the same remainder.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return fail(reason);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data is synced before the rename, so the new name never points at unwritten bytes.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return fail(reason);
    }
    // Keep the permissions of a file being replaced.
    struct stat old{};
    // The temporary is created with mode 0644 (subject to the umask). When a target exists, its
    // permission bits are copied; if stat fails, the temporary keeps its own.
    if (::stat(path.c_str(), &old) == 0) ::chmod(temporary.c_str(), old.st_mode & 07777);
    // The rename replaces the target in one step, so a reader sees either the old file or the new
    // one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return fail(reason);
    }
    return std::nullopt;
}

} // namespace korva
