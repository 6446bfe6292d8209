/*
 * Tests reading whole files and replacing them atomically against a real temporary folder. A
 * replacement fsync with C linkage lets a test make the next sync fail once. Helpers list a
 * folder's entries, count this process's open descriptors and read a file's permission bits, so
 * each test can check contents, leftovers, leaks and modes after a call. writeFileAtomically
 * returns an optional StorageError, so EXPECT_FALSE on its result means the write succeeded.
 */
#include "storage/FileIO.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace korva;
namespace fs = std::filesystem;

// The test program's own fsync stands in for the system's, so that a failing sync can be
// produced on demand. The writer calls it by its plain name and finds this one first.
namespace {
// One-shot switch: a test sets it, and the first fsync that sees it clears it, so only one sync
// fails.
bool failNextSync = false;
}
// Otherwise returns 0 without syncing; the failure path sets errno to EIO and returns -1, as a
// failing system call does.
extern "C" int fsync(int) {
    if (!failNextSync) return 0;
    failNextSync = false;
    errno = EIO;
    return -1;
}

namespace {

// Each instance is a fresh folder with a random suffix under the system temp directory, removed
// with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() / ("korva-storage-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Names only, in a set, so the comparison ignores directory order and any leftover temporary shows
// up as an extra name.
std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

std::size_t openHandles() {
    std::size_t count = 0;
    // The iterator holds a descriptor of its own while counting, but it does so on every call, so
    // two counts still compare fairly.
    for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it) ++count;
    return count;
}

fs::perms permissionsOf(const fs::path& path) { return fs::status(path).permissions(); }

} // namespace

TEST(ReadFileBytes, ReadsRegularFilesWhole) {
    TempFolder folder;
    // A leading NUL, 0x01 and 0xFF, then 200000 more bytes: 200003 in all, so a read that stops at
    // a NUL or returns early fails.
    const std::string bytes = std::string("\0\x01\xFF", 3) + std::string(200000, 'q');
    std::ofstream(folder / "a.bin", std::ios::binary) << bytes;
    // The temporary stream creates an empty file and closes it at the end of the statement.
    std::ofstream(folder / "empty.bin", std::ios::binary);
    EXPECT_EQ(readFileBytes(folder / "a.bin"), bytes);
    EXPECT_EQ(readFileBytes(folder / "empty.bin"), std::string());
}

TEST(ReadFileBytes, RefusesWhatIsNotARegularFile) {
    TempFolder folder;
    const fs::path pipe = folder / "pipe";
    // A FIFO that no process writes to.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        fs::path path;
        const char* detail;
    } cases[] = {
        {"/dev/zero", "is not a regular file"}, // would read forever
        {pipe, "is not a regular file"},        // no writer: would block forever
        {folder.path(), "is a folder"},
        {folder / "missing", "No such file"},
    };
    // Taken after the FIFO exists, so every refused path must close whatever it opened.
    const std::size_t handles = openHandles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        StorageError error;
        EXPECT_FALSE(readFileBytes(c.path, &error));
        // The detail must name both the path and the reason from the table.
        EXPECT_NE(error.detail.find(c.path.string()), std::string::npos) << error.detail;
        EXPECT_NE(error.detail.find(c.detail), std::string::npos) << error.detail;
    }
    EXPECT_EQ(openHandles(), handles);
}

TEST(WriteFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder;
    const fs::path target = folder / "a.qui";
    std::ofstream(target, std::ios::binary) << "older and longer";
    // Mode 0640, unlike the mode a freshly created file would usually get.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(writeFileAtomically(target, "new"));
    EXPECT_EQ(readFileBytes(target), "new");
    // The replacement takes the old file's mode.
    EXPECT_EQ(permissionsOf(target), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"a.qui"}) << "no temporary is left behind";
}

TEST(WriteFileAtomically, WritesThroughSymbolicLinksToTheirTarget) {
    TempFolder folder;
    fs::create_directories(folder / "real");
    fs::create_directories(folder / "links");
    const fs::path target = folder / "real" / "pattern.qui";
    std::ofstream(target, std::ios::binary) << "old";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A relative link in another folder, a link to that link, and an absolute link.
    fs::create_symlink("../real/pattern.qui", folder / "links" / "relative.qui");
    fs::create_symlink("relative.qui", folder / "links" / "chained.qui");
    fs::create_symlink(target, folder / "absolute.qui");
    // Every write, whichever link it goes through, must land in the one real file.
    for (const fs::path& link : {folder / "links" / "relative.qui", folder / "links" / "chained.qui",
                                 folder / "absolute.qui"}) {
        SCOPED_TRACE(link.string());
        const std::string bytes = "through " + link.filename().string();
        ASSERT_FALSE(writeFileAtomically(link, bytes));
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(readFileBytes(target), bytes);
        EXPECT_EQ(permissionsOf(target), fs::perms::owner_read | fs::perms::owner_write);
    }
    // No temporary is left beside the real file or beside any link.
    EXPECT_EQ(entries(folder / "real"), std::set<std::string>{"pattern.qui"});
    EXPECT_EQ(entries(folder / "links"), (std::set<std::string>{"chained.qui", "relative.qui"}));

    // A link to a file not there yet creates that file; a loop of links is refused.
    fs::create_symlink("later.qui", folder / "dangling.qui");
    // The dangling link's relative target resolves in the link's own folder, creating later.qui
    // there.
    ASSERT_FALSE(writeFileAtomically(folder / "dangling.qui", "made"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.qui"));
    EXPECT_EQ(readFileBytes(folder / "later.qui"), "made");
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    // A loop is reported as an error, and the link is not replaced.
    EXPECT_TRUE(writeFileAtomically(folder / "loop-a", "x"));
    EXPECT_TRUE(fs::is_symlink(folder / "loop-a"));
}

TEST(WriteFileAtomically, AFailedSyncKeepsTheOldFileAndLeaksNothing) {
    TempFolder folder;
    const fs::path target = folder / "a.qui";
    std::ofstream(target, std::ios::binary) << "old";
    // Counted before the failing write, so the temporary's handle must be closed on the error
    // path.
    const std::size_t handles = openHandles();
    failNextSync = true;
    const std::optional<StorageError> error = writeFileAtomically(target, "new");
    ASSERT_TRUE(error);
    EXPECT_NE(error->detail.find("a.qui"), std::string::npos) << error->detail;
    // The old contents survive the failed sync.
    EXPECT_EQ(readFileBytes(target), "old");
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"a.qui"});
    EXPECT_EQ(openHandles(), handles) << "the temporary file's handle is closed";
}

TEST(WriteFileAtomically, AMissingFolderIsReported) {
    TempFolder folder;
    // The parent folder does not exist; the error must still name the file.
    const std::optional<StorageError> error = writeFileAtomically(folder / "missing" / "a.qui", "x");
    ASSERT_TRUE(error);
    EXPECT_NE(error->detail.find("a.qui"), std::string::npos);
}
