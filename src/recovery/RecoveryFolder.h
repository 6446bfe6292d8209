#pragma once
// The folder of recovery copies and who owns what in it. Each running editor holds a session:
// a lock file that the system releases when the process ends, however it ends, and the copies
// named after it ("<session>-<window>.korva-recovery"). A copy whose session lock can be taken
// belongs to an editor that is gone: the scan offers it. Two editors never take or delete each
// other's copies: an editor holds its own lock for its whole life, and the one that offers a
// dead session's copies holds that session's lock until they are restored, discarded or left
// for later.

#include "formats/RecoveryFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korva {

// $XDG_STATE_HOME/korva/recovery, else ~/.local/state/korva/recovery; empty when neither
// variable is set.
std::filesystem::path recoveryFolder();

// A lock on a file held through an open handle: released when the handle is closed or the
// process ends.
class FileLock {
  public:
    // Takes the lock on `path` (created when missing) without waiting; nothing when another
    // handle holds it or the file cannot be opened.
    static std::unique_ptr<FileLock> tryTake(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
};

class RecoverySession {
  public:
    // Creates the folder when needed and a session of this process in it; nothing (and the
    // reason in `error`) when the folder cannot be created or written.
    static std::unique_ptr<RecoverySession> open(const std::filesystem::path& folder, std::string* error = nullptr);
    // Leaves the copies and the lock file behind, as a crash would; end() is the normal end.
    ~RecoverySession();

    const std::string& id() const { return id_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Where the copy of window `window` of this session lives.
    std::filesystem::path copyPath(int window) const;
    // The program ends normally: every copy of this session goes, and its lock file.
    void end();

  private:
    RecoverySession(std::filesystem::path folder, std::string id, std::unique_ptr<FileLock> lock)
        : folder_(std::move(folder)), id_(std::move(id)), lock_(std::move(lock)) {}
    std::filesystem::path folder_;
    std::string id_;
    std::unique_ptr<FileLock> lock_;
};

// The copies of editors that are gone, found at start. While the scan lives it holds the
// locks of their sessions, so an editor started meanwhile does not offer them too.
class OrphanScan {
  public:
    struct Found {
        std::filesystem::path path;
        std::uintmax_t bytes = 0;
        RecoveryCopy copy;
    };
    struct SetAside {
        std::filesystem::path path; // where the unreadable copy now is
        std::string reason;
    };

    // Reads every copy in `folder` whose session is not `ownSession` and not alive. Copies
    // that cannot be read are moved into the folder's "damaged" subfolder and listed.
    static OrphanScan scan(const std::filesystem::path& folder, const std::string& ownSession);
    ~OrphanScan();
    OrphanScan(OrphanScan&&) noexcept;
    OrphanScan& operator=(OrphanScan&&) noexcept;

    std::vector<Found> copies;      // oldest first
    std::vector<SetAside> damaged;

    // A restored copy becomes the copy of window `window` of `session` (a rename, so no moment
    // passes without one); false when it could not be moved, and it stays where it was.
    bool adopt(const Found& found, const RecoverySession& session, int window);
    // Deletes every copy found.
    void discardAll();
    // Gives the dead sessions' locks back; lock files with no copy left go.
    void release();

  private:
    OrphanScan() = default;
    std::filesystem::path folder_;
    std::vector<std::pair<std::string, std::unique_ptr<FileLock>>> held_;
};

} // namespace korva
