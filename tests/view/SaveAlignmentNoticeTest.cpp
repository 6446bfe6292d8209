// Saving a multi-needle pattern puts the end of its path on the start column; the pattern on
// the screen changes, so the status bar says what moved, from where to where.

#include "DocumentEntries.h"
#include "ViewFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korva::test {
namespace {

struct SaveFixture : ViewFixture {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "korva-alignment-notice.qui";
    SaveFixture() {
        firstPaint(0, 0); // multi-needle, inches
        host.strings[2100] = "Path end moved to the start column: %1 -> %2";
        host.fileAnswers.push_back(file.string());
    }
    ~SaveFixture() { std::filesystem::remove(file); }
};

TEST(SaveAlignmentNotice, TheStatusBarSaysWhereThePathEndWent) {
    SaveFixture f;
    // From (0, 0) the path ends 100 units to the right of its start column.
    putEntries(f.document, {PatternElement::line({0, 0}, {64, 64}, 0), PatternElement::line({64, 64}, {100, 128}, 0)});
    f.document.SetModifiedFlag(true);
    ASSERT_TRUE(f.view->files().onFileSaveAs());
    const auto notice = f.host.paneTexts.find(0);
    ASSERT_NE(notice, f.host.paneTexts.end());
    // In the setting's units (inches and 64ths from the corner): from 1-36/64 across to 0.
    EXPECT_NE(notice->second.find("(1-36/64),(2-0/64)"), std::string::npos) << notice->second;
    EXPECT_NE(notice->second.find("(0-0/64),(2-0/64)"), std::string::npos) << notice->second;
}

TEST(SaveAlignmentNotice, NothingIsSaidWhenNothingMoved) {
    SaveFixture f;
    putEntries(f.document, {PatternElement::line({0, 0}, {64, 64}, 0), PatternElement::line({64, 64}, {2, 128}, 0)});
    f.document.SetModifiedFlag(true);
    ASSERT_TRUE(f.view->files().onFileSaveAs());
    EXPECT_EQ(f.host.paneTexts.count(0), 0u);
}

} // namespace
} // namespace korva::test
