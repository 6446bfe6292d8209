/*
 * Manages the folder where recovery copies live: it picks the folder from the environment, opens
 * this process's session by taking an exclusive lock on "<id>.lock", and names each window's copy
 * "<id>-<window>.korva-recovery". Whether another session is alive is judged only by whether its
 * lock can be taken; scan() reads a foreign session's copies only after taking that lock, and
 * keeps the lock in held_ until release(). end(), hasCopies() and scan() all match files to
 * sessions through sessionOfCopy, so its parsing must stay in step with copyPath. Filesystem
 * errors go into error_code values and mostly show up only as missing results.
 */
#include "recovery/RecoveryFolder.h"

#include "storage/FileIO.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace korva {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LockExtension = ".lock";

int processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

std::string copySuffix() { return "." + std::string(RecoveryExtension); }

// "<session>-<window>.korva-recovery" -> "<session>"; nothing for other names.
std::optional<std::string> sessionOfCopy(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::string suffix = copySuffix();
    // A name no longer than the suffix is rejected too, so ".korva-recovery" alone has no session.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    // The last dash splits session from window: "ab-cd-3.korva-recovery" gives "ab-cd". The window
    // part is not checked to be a number.
    const std::size_t dash = stem.rfind('-');
    // A dash at position 0 would give an empty session, so that name is refused.
    if (dash == std::string::npos || dash == 0) return std::nullopt;
    return stem.substr(0, dash);
}

fs::path lockPath(const fs::path& folder, const std::string& session) {
    return folder / (session + std::string(LockExtension));
}

bool hasCopies(const fs::path& folder, const std::string& session) {
    std::error_code ec;
    // If the folder cannot be opened, the iteration yields nothing and the result is false.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (sessionOfCopy(entry.path()) == session) return true;
    }
    return false;
}

} // namespace

fs::path recoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A variable that is set but empty counts as unset.
    if (state && *state) return fs::path(state) / "korva" / "recovery";
    const char* home = std::getenv("HOME");
#ifdef _WIN32
    if (!home || !*home) home = std::getenv("LOCALAPPDATA");
#endif
    // On Windows the LOCALAPPDATA fallback still gets ".local/state/korva/recovery" appended.
    if (home && *home) return fs::path(home) / ".local" / "state" / "korva" / "recovery";
    // The empty path makes RecoverySession::open fail with its "no folder" message.
    return {};
}

// ---- FileLock

std::unique_ptr<FileLock> FileLock::tryTake(const fs::path& path) {
#ifdef _WIN32
    // A file opened with no sharing is locked until its handle closes or the process ends.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    // The Windows handle is stored as an integer so the header needs no platform types.
    return std::unique_ptr<FileLock>(new FileLock(reinterpret_cast<std::intptr_t>(handle)));
#else
    // O_CLOEXEC keeps child processes from inheriting the descriptor, and with it the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    // flock locks belong to the open file, so a second open in this same process is refused
    // as well, and the system drops the lock when the process dies.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(fd));
#endif
}

// Closing the handle releases the lock but leaves the file on disk. Deleting it is the job of
// end(), scan() or release().
FileLock::~FileLock() {
#ifdef _WIN32
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
#else
    ::close(static_cast<int>(handle_));
#endif
}

// ---- RecoverySession

std::unique_ptr<RecoverySession> RecoverySession::open(const fs::path& folder, std::string* error) {
    const auto fail = [&](std::string why) -> std::unique_ptr<RecoverySession> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // An empty folder comes from recoveryFolder() when neither HOME nor XDG_STATE_HOME is set.
    if (folder.empty()) return fail("no folder for recovery copies (HOME is not set)");
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The error from create_directories is ignored. This check catches both a failed creation and
    // a path that is a regular file.
    if (!fs::is_directory(folder, ec)) return fail("cannot create " + folder.string());
    // The seed XORs random_device with the steady clock, so it differs between runs even if
    // random_device repeats a value.
    std::mt19937_64 random(std::random_device{}() ^
                           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 16; ++attempt) {
        char id[40];
        // The id is "k" + pid + "x" + 32 random bits as 8 hex digits, e.g. "k4242x00c0ffee". It
        // contains no '-', so sessionOfCopy splits at the window dash.
        std::snprintf(id, sizeof id, "k%dx%08llx", processId(), static_cast<unsigned long long>(random() & 0xFFFFFFFFu));
        const fs::path lock = lockPath(folder, id);
        // An existing lock file, even one left by a dead session, means the name is taken. A fresh
        // name is drawn rather than reusing one whose copies may still be waiting.
        if (fs::exists(lock, ec)) continue;
        if (auto held = FileLock::tryTake(lock)) return std::unique_ptr<RecoverySession>(new RecoverySession(folder, id, std::move(held)));
        // A fresh name whose lock cannot be taken is treated as an unwritable folder, with no
        // further attempts.
        return fail("cannot write in " + folder.string());
    }
    return fail("no free session name in " + folder.string());
}

RecoverySession::~RecoverySession() = default;

fs::path RecoverySession::copyPath(int window) const {
    // Window 3 of session "k4242x00c0ffee" gives "k4242x00c0ffee-3.korva-recovery".
    return folder_ / (id_ + "-" + std::to_string(window) + copySuffix());
}

void RecoverySession::end() {
    std::error_code ec;
    std::vector<fs::path> own;
    // Paths are gathered first and removed afterwards, so the directory is not changed while it is
    // being iterated.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        if (sessionOfCopy(entry.path()) == id_) own.push_back(entry.path());
    }
    for (const fs::path& path : own) fs::remove(path, ec);
    // The lock file is removed while the lock is still held; the lock is released only on the next
    // line.
    fs::remove(lockPath(folder_, id_), ec);
    lock_.reset();
}

// ---- OrphanScan

OrphanScan::~OrphanScan() = default;
OrphanScan::OrphanScan(OrphanScan&&) noexcept = default;
OrphanScan& OrphanScan::operator=(OrphanScan&&) noexcept = default;

OrphanScan OrphanScan::scan(const fs::path& folder, const std::string& ownSession) {
    OrphanScan result;
    result.folder_ = folder;
    std::error_code ec;
    // std::map visits sessions in name order. Each session's lock is taken once, however many
    // windows it had.
    std::map<std::string, std::vector<fs::path>> bySession;
    std::vector<std::string> lockOnly;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        // Only regular files are considered, so the "damaged" subfolder and its contents are never
        // read again.
        if (!entry.is_regular_file(ec)) continue;
        if (const auto session = sessionOfCopy(entry.path())) {
            bySession[*session].push_back(entry.path());
        } else if (entry.path().extension() == LockExtension) {
            lockOnly.push_back(entry.path().stem().string());
        }
    }
    // A session that left no copy (its editor died with nothing unsaved) leaves its lock file;
    // once its editor is gone that file goes.
    for (const std::string& session : lockOnly) {
        // Sessions that still have copies are handled by the loop below, which keeps their lock
        // instead.
        if (session == ownSession || bySession.count(session)) continue;
        // The file is removed while its lock is held. The temporary lock is released when the if
        // statement ends.
        if (auto lock = FileLock::tryTake(lockPath(folder, session))) fs::remove(lockPath(folder, session), ec);
    }
    for (auto& [session, paths] : bySession) {
        if (session == ownSession) continue;
        std::unique_ptr<FileLock> lock = FileLock::tryTake(lockPath(folder, session));
        if (!lock) continue; // its editor is running (or the folder is not ours to write)
        for (const fs::path& path : paths) {
            StorageError error;
            const std::optional<std::string> bytes = readFileBytes(path, &error);
            // The default RecoveryRead stands for a failed open; the next line fills in its error.
            RecoveryRead read = bytes ? readRecoveryCopy(*bytes) : RecoveryRead{};
            if (!bytes) read.error = FormatError{FormatErrorCode::CannotOpen, error.detail};
            // Readable copies stay where they are; only their path, size and contents are
            // recorded.
            if (read.ok()) {
                result.copies.push_back({path, bytes->size(), std::move(read.copy)});
                continue;
            }
            // Kept aside, never deleted: the quilter (or we) may still get something out of it.
            const fs::path aside = folder / "damaged" / path.filename();
            fs::create_directories(aside.parent_path(), ec);
            // If the rename fails, ec is set and the copy is listed at its original path instead.
            fs::rename(path, aside, ec);
            result.damaged.push_back({ec ? path : aside, read.error->englishText()});
        }
        // The lock is kept even when every copy of the session went to "damaged"; release() then
        // deletes the lock file.
        result.held_.emplace_back(session, std::move(lock));
    }
    // stable_sort sorts by takenAt, oldest first, and keeps directory order among copies taken at
    // the same second.
    std::stable_sort(result.copies.begin(), result.copies.end(),
                     [](const Found& a, const Found& b) { return a.copy.takenAt < b.copy.takenAt; });
    return result;
}

bool OrphanScan::adopt(const Found& found, const RecoverySession& session, int window) {
    std::error_code ec;
    // The copy changes owner by rename only. The dead session's lock file stays until release()
    // finds it has no copies left.
    fs::rename(found.path, session.copyPath(window), ec);
    return !ec;
}

void OrphanScan::discardAll() {
    std::error_code ec;
    // Only the files are removed; the copies list keeps its entries, and the damaged files stay.
    for (const Found& found : copies) fs::remove(found.path, ec);
}

void OrphanScan::release() {
    std::error_code ec;
    for (auto& [session, lock] : held_) {
        // Sessions that still have copies, e.g. after the answer "Later", keep their lock file so
        // a later scan offers them again.
        if (!hasCopies(folder_, session)) fs::remove(lockPath(folder_, session), ec);
        lock.reset();
    }
    held_.clear();
}

} // namespace korva
