// The folder of recovery copies: sessions and their locks, the scan for the copies of editors
// that are gone, adopting, discarding and leaving them, damaged copies kept aside, and the
// worker that writes and deletes in the order it was asked.

#include "recovery/RecoveryFolder.h"
#include "recovery/RecoveryWriter.h"
#include "storage/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

using namespace korva;
namespace fs = std::filesystem;

namespace {

class TempFolder {
  public:
    TempFolder() : path_(fs::temp_directory_path() / ("korva-recovery-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> out;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) out.insert(entry.path().filename().string());
    return out;
}

RecoveryCopy copyOf(const std::string& file, std::int64_t takenAt) {
    RecoveryCopy copy;
    copy.elements.push_back(PatternElement::line({0, 0}, {10, 0}, 0x00BE00));
    copy.elementCounter = 1;
    copy.filePath = file;
    copy.newPattern = file.empty();
    copy.takenAt = takenAt;
    return copy;
}

// Writes copies as an editor's worker would and waits for them.
void writeCopies(const RecoverySession& session, std::initializer_list<std::pair<int, RecoveryCopy>> copies) {
    RecoveryWriter writer({});
    for (auto [window, copy] : copies) writer.write(window, session.copyPath(window), std::move(copy));
    writer.flush();
}

// A session of an editor that is gone: killed, it left its lock file and its copies.
std::string deadSessionWithCopies(const fs::path& folder) {
    std::unique_ptr<RecoverySession> session = RecoverySession::open(folder);
    EXPECT_NE(session, nullptr);
    writeCopies(*session, {{1, copyOf("/q/late.qui", 200)}, {2, copyOf("", 100)}});
    return session->id(); // the session goes without end(): its lock is released, as at a crash
}

} // namespace

TEST(RecoveryFolder, FolderFollowsTheStateHome) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string state = savedState ? savedState : "";
    const std::string home = savedHome ? savedHome : "";
    setenv("HOME", "/home/q", 1);
    setenv("XDG_STATE_HOME", "/state", 1);
    EXPECT_EQ(recoveryFolder(), fs::path("/state/korva/recovery"));
    setenv("XDG_STATE_HOME", "", 1);
    EXPECT_EQ(recoveryFolder(), fs::path("/home/q/.local/state/korva/recovery"));
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(recoveryFolder(), fs::path("/home/q/.local/state/korva/recovery"));
    savedState ? setenv("XDG_STATE_HOME", state.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(RecoveryFolder, ARunningEditorsCopiesAreNeverOffered) {
    TempFolder folder;
    std::unique_ptr<RecoverySession> running = RecoverySession::open(folder.path());
    ASSERT_NE(running, nullptr);
    writeCopies(*running, {{1, copyOf("/q/a.qui", 1)}});
    std::unique_ptr<RecoverySession> other = RecoverySession::open(folder.path());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->id(), running->id());

    OrphanScan scan = OrphanScan::scan(folder.path(), other->id());
    EXPECT_TRUE(scan.copies.empty());
    scan.discardAll();
    scan.release();
    EXPECT_TRUE(fs::exists(running->copyPath(1))) << "another editor's copy is left alone";

    // Its normal end takes its copies and its lock file with it.
    running->end();
    EXPECT_EQ(names(folder.path()), (std::set<std::string>{other->id() + ".lock"}));
}

TEST(RecoveryFolder, CopiesOfAGoneEditorAreOfferedToOneEditorOnly) {
    TempFolder folder;
    const std::string dead = deadSessionWithCopies(folder.path());
    std::unique_ptr<RecoverySession> first = RecoverySession::open(folder.path());
    std::unique_ptr<RecoverySession> second = RecoverySession::open(folder.path());

    OrphanScan scan = OrphanScan::scan(folder.path(), first->id());
    ASSERT_EQ(scan.copies.size(), 2u);
    EXPECT_EQ(scan.copies[0].copy.takenAt, 100) << "oldest first";
    EXPECT_TRUE(scan.copies[0].copy.newPattern);
    EXPECT_EQ(scan.copies[1].copy.filePath, "/q/late.qui");
    EXPECT_GT(scan.copies[1].bytes, 0u);
    EXPECT_TRUE(scan.damaged.empty());
    // While the first editor offers them, an editor started meanwhile does not.
    EXPECT_TRUE(OrphanScan::scan(folder.path(), second->id()).copies.empty());

    // Restored: a copy becomes the restoring editor's own, in one rename.
    ASSERT_TRUE(scan.adopt(scan.copies[1], *first, 7));
    const RecoveryRead adopted = readRecoveryCopy(readFileBytes(first->copyPath(7)).value_or(""));
    ASSERT_TRUE(adopted.ok());
    EXPECT_EQ(adopted.copy.filePath, "/q/late.qui");
    scan.release();
    EXPECT_TRUE(fs::exists(folder.path() / (dead + ".lock"))) << "one of its copies is left for later";

    // Left for later, the other copy is offered at the next start, then discarded.
    OrphanScan next = OrphanScan::scan(folder.path(), second->id());
    ASSERT_EQ(next.copies.size(), 1u);
    EXPECT_EQ(next.copies[0].copy.takenAt, 100);
    next.discardAll();
    next.release();
    EXPECT_EQ(names(folder.path()), (std::set<std::string>{first->id() + ".lock", second->id() + ".lock",
                                                          first->copyPath(7).filename().string()}));
}

TEST(RecoveryFolder, UnreadableCopiesAreSetAsideNotDeleted) {
    TempFolder folder;
    const std::string dead = deadSessionWithCopies(folder.path());
    const fs::path cut = folder.path() / (dead + "-1.korva-recovery");
    const std::string whole = readFileBytes(cut).value_or("");
    ASSERT_FALSE(writeFileAtomically(cut, whole.substr(0, whole.size() / 2)));
    std::unique_ptr<RecoverySession> session = RecoverySession::open(folder.path());

    OrphanScan scan = OrphanScan::scan(folder.path(), session->id());
    ASSERT_EQ(scan.copies.size(), 1u);
    ASSERT_EQ(scan.damaged.size(), 1u);
    EXPECT_EQ(scan.damaged[0].path, folder.path() / "damaged" / cut.filename());
    EXPECT_NE(scan.damaged[0].reason.find("damaged"), std::string::npos) << scan.damaged[0].reason;
    EXPECT_EQ(readFileBytes(scan.damaged[0].path), whole.substr(0, whole.size() / 2)) << "kept as it was";
    scan.discardAll();
    scan.release();
    EXPECT_TRUE(fs::exists(scan.damaged[0].path)) << "Discard deletes only what could be read";
}

TEST(RecoveryFolder, AFolderThatCannotBeMadeGivesNoSessionAndSaysWhy) {
    TempFolder folder;
    ASSERT_FALSE(writeFileAtomically(folder.path() / "file", "x"));
    std::string error;
    EXPECT_EQ(RecoverySession::open(folder.path() / "file" / "recovery", &error), nullptr);
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(RecoverySession::open({}, &error), nullptr);
}

TEST(RecoveryWriter, WritesAndDeletesInTheOrderAskedAndReportsFailures) {
    TempFolder folder;
    std::vector<RecoveryWriter::Outcome> outcomes;
    std::mutex mutex;
    const fs::path copy = folder.path() / "w-1.korva-recovery";
    {
        RecoveryWriter writer([&](const RecoveryWriter::Outcome& outcome) {
            std::lock_guard lock(mutex);
            outcomes.push_back(outcome);
        });
        // A deletion asked after a write is never undone by that write.
        writer.write(1, copy, copyOf("/q/a.qui", 1));
        writer.remove(1, copy);
        writer.flush();
        EXPECT_FALSE(fs::exists(copy));
        writer.write(2, folder.path() / "missing" / "w-2.korva-recovery", copyOf("", 2));
        writer.write(1, copy, copyOf("/q/b.qui", 3));
    } // the jobs posted are done before the writer goes
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_TRUE(outcomes[0].written && !outcomes[0].error);
    EXPECT_FALSE(outcomes[1].written);
    EXPECT_EQ(outcomes[2].window, 2);
    EXPECT_TRUE(outcomes[2].error.has_value());
    EXPECT_FALSE(outcomes[3].error);
    EXPECT_EQ(readRecoveryCopy(readFileBytes(copy).value_or("")).copy.filePath, "/q/b.qui");
}
