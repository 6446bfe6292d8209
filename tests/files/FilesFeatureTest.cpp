// Files on fakes: Open reads in the settings the machine questions gave without writing
// them first, and only a read that succeeded replaces the pattern and tells the rest (the
// event, the file's settings, the chain); Save moves the pattern to the machine origin and
// ends in Select.
#include "files/FilesFeature.h"
#include "FeatureFakes.h"
#include "settings/TempFolder.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;
using korva::testing::TempFolder;

namespace {

struct FilesFixture {
    FakeContext ctx;
    FakeFileSettings fileSettings;
    FakeChain chain;
    FakeModes modes;
    FilesFeature files{ctx, fileSettings, chain, modes};
};

// A pattern file with one Line, written by the feature itself.
std::string savedPattern(const TempFolder& folder) {
    FilesFixture writer;
    writer.ctx.doc.append(PatternElement::line({0, 0}, {100, 50}, 0, 0, 0));
    const std::string path = (folder / "one.qui").string();
    writer.ctx.scripted.fileAnswers.push_back(path);
    EXPECT_TRUE(writer.files.onFileSaveAs());
    EXPECT_EQ(writer.modes.code, ToolMode::Select);
    EXPECT_FALSE(writer.ctx.doc.IsModified());
    EXPECT_EQ(writer.ctx.doc.file().fileTitle, "one");
    return path;
}

} // namespace

TEST(FilesFeature, OpenReadsInTheAnsweredSettingsAndAppliesThemOnlyWithThePattern) {
    TempFolder folder;
    const std::string good = savedPattern(folder);
    const std::string bad = (folder / "none.qui").string();
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "read" : "refused");
        FilesFixture f;
        const PatternSettings before = f.ctx.doc.settings();
        PatternSettings chosen = before;
        chosen.machineType = MachineType::SingleHead;
        chosen.grid = GridSystem::Metric;
        f.fileSettings.answer = chosen;
        f.ctx.scripted.fileAnswers.push_back(readable ? good : bad);
        f.files.onFileOpen();

        const PatternSettings& now = f.ctx.doc.settings();
        EXPECT_EQ(now.machineType, readable ? MachineType::SingleHead : before.machineType);
        EXPECT_TRUE(now.grid == (readable ? GridSystem::Metric : before.grid));
        EXPECT_EQ(f.ctx.announced(ViewEvent::Kind::PatternReplaced), readable);
        EXPECT_EQ(f.fileSettings.taken, readable ? 1 : 0);
        EXPECT_EQ(f.ctx.doc.size(), readable ? 1u : 0u);
        EXPECT_EQ(f.ctx.doc.file().hasFile, readable ? 1 : 0);
        if (readable) {
            EXPECT_EQ(f.chain.log.back().rfind("restart ", 0), 0u);
        } else {
            EXPECT_TRUE(f.chain.log.empty());
            EXPECT_EQ(f.ctx.scripted.messages.size(), 1u);
        }
    }
}

TEST(FilesFeature, CancelledQuestionsAskForNoFile) {
    FilesFixture f;
    f.fileSettings.answer = std::nullopt;
    f.files.onFileOpen();
    EXPECT_TRUE(f.ctx.scripted.fileDialogRequests.empty());
    EXPECT_TRUE(f.ctx.events.empty());
}
