// An import that leaves something out says what, once; one that takes everything says nothing.

#include "ViewFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace korva::test {
namespace {

TEST(ImportSkippedNotice, OneMessageListsWhatWasLeftOut) {
    const struct {
        const char* what;
        const char* entities;
        bool told;
    } cases[] = {
        {"a line only", "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n64\n21\n0\n", false},
        {"a line and two texts",
         "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n64\n21\n0\n0\nTEXT\n8\n0\n1\nA\n0\nTEXT\n8\n0\n1\nB\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "korva-skipped-notice.dxf";
        {
            std::ofstream out(file);
            out << "0\nSECTION\n2\nENTITIES\n" << c.entities << "0\nENDSEC\n0\nEOF\n";
        }
        ViewFixture f;
        f.host.patternParameterAnswers.push_back(PatternParameters{0, 0, true});
        f.host.fileAnswers.push_back(file.string());
        f.view->files().onFileOpen();
        std::filesystem::remove(file);
        ASSERT_TRUE(f.view->files().state().hasFile);
        if (!c.told) {
            EXPECT_TRUE(f.host.messages.empty());
            continue;
        }
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_NE(f.host.messages[0].find("TEXT: 2"), std::string::npos) << f.host.messages[0];
    }
}

} // namespace
} // namespace korva::test
