// An import that leaves something out says what, once, and a drawing without units how large
// it came in; one that takes everything at its true size says nothing, and one that gives
// nothing to sew opens nothing.

#include "ViewFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace korva::test {
namespace {

TEST(ImportSkippedNotice, OneMessageListsWhatWasLeftOut) {
    const char* const inches = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n";
    const struct {
        const char* what;
        const char* header;
        const char* entities;
        const char* told; // a part of the one message, or none
        bool opened = true;
    } cases[] = {
        {"a line only", inches, "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n", nullptr},
        {"a line and two texts", inches,
         "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nTEXT\n8\n0\n1\nA\n0\nTEXT\n8\n0\n1\nB\n", "TEXT: 2"},
        {"a line without units", "", "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n64\n21\n0\n",
         "25.4 x 0.0 mm (1.00 x 0.00 in)"},
        // Nothing to sew: the window keeps what it had and says why rather than show nothing.
        {"texts only", inches, "0\nTEXT\n8\n0\n1\nA\n",
         "Nothing in this drawing could be imported: it holds only text: 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "korva-skipped-notice.dxf";
        {
            std::ofstream out(file);
            out << c.header << "0\nSECTION\n2\nENTITIES\n" << c.entities << "0\nENDSEC\n0\nEOF\n";
        }
        ViewFixture f;
        f.host.patternParameterAnswers.push_back(PatternParameters{0, 0, true});
        f.host.fileAnswers.push_back(file.string());
        f.view->files().onFileOpen();
        std::filesystem::remove(file);
        EXPECT_EQ(f.view->files().state().hasFile, c.opened);
        if (!c.told) {
            EXPECT_TRUE(f.host.messages.empty());
            continue;
        }
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_NE(f.host.messages[0].find(c.told), std::string::npos) << f.host.messages[0];
    }
}

} // namespace
} // namespace korva::test
