/*
 * Tests how colour settings load from and save to a colour file in a temporary folder. It covers
 * the built-in defaults and shows that a missing file or section makes loading return false
 * without touching the values. A section that is present reads absent keys as zero and keeps only
 * the low eight bits of each component. Saving one section writes R, G and B keys for every colour
 * and keeps the other section.
 */
#include "storage/FileIO.h"
#include "settings/ColourSettings.h"
#include "settings/TempFolder.h"

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::TempFolder;

TEST(ColourSettings, BuiltInDefaults) {
    // A default-constructed ColourSettings holds the built-in values, so the later tests can
    // compare against ColourSettings{} instead of listing them again.
    const ColourSettings c;
    EXPECT_EQ(c.Crline, 0x00BE00u);
    EXPECT_EQ(c.CrArc, 0x8000FFu);
    EXPECT_EQ(c.Crstep, 0xFF0000u);
    EXPECT_EQ(c.CrBack, rgb(230, 230, 230));
    EXPECT_EQ(c.GridMain, 0u);
    EXPECT_EQ(c.GridSub, rgb(192, 192, 192));
}

TEST(ColourSettings, MissingFileOrSectionLeavesTheColoursAlone) {
    TempFolder folder;
    const ColourFile file(folder.path());
    ColourSettings settings;
    // A marked value that no default has, so the test can see whether a failed load wrote over it.
    settings.CrBack = rgb(1, 2, 3);
    EXPECT_FALSE(file.loadColours(ColourFile::Current, settings));
    EXPECT_FALSE(std::filesystem::exists(file.path())) << "reading never creates the file";

    // Only the default set was ever saved: the colours in force must not turn black.
    ASSERT_TRUE(file.saveColours(ColourFile::Default, ColourSettings{}));
    EXPECT_FALSE(file.loadColours(ColourFile::Current, settings));
    EXPECT_EQ(settings.CrBack, rgb(1, 2, 3));
    // Reading Default fills every colour, which replaces the marked background with the default
    // one.
    EXPECT_TRUE(file.loadColours(ColourFile::Default, settings));
    EXPECT_EQ(settings, ColourSettings{});
    EXPECT_TRUE(file.loadColours(7, settings)) << "other section numbers do nothing";
}

TEST(ColourSettings, PresentSectionReadsMissingKeysAsZeroAndKeepsLowBits) {
    TempFolder folder;
    // The section names only Crline and CrBack, so every other colour key is absent and the load
    // must still return true.
    ASSERT_FALSE(writeFileAtomically(folder / "SysColor.ini", "[Current]\nCrline.R=256\nCrline.G=300\nCrline.B=7\n"
                                                               "CrBack.R=10\nCrBack.G=20\nCrBack.B=30\n"));
    ColourSettings settings;
    ASSERT_TRUE(ColourFile(folder.path()).loadColours(ColourFile::Current, settings));
    // Each component keeps its low eight bits: 256 becomes 0 and 300 becomes 44 (300 − 256), while
    // 7 passes through unchanged.
    EXPECT_EQ(settings.Crline, rgb(0, 44, 7));
    EXPECT_EQ(settings.CrBack, rgb(10, 20, 30));
    // CrArc and GridSub have non-zero built-in values, so reading zero here shows that absent keys
    // are read as zero rather than left alone.
    EXPECT_EQ(settings.CrArc, 0u);
    EXPECT_EQ(settings.GridSub, 0u);
}

// Eighteen keys are six colours times the three components R, G and B.
TEST(ColourSettings, SaveWritesEighteenKeysAndKeepsTheOtherSection) {
    TempFolder folder;
    const ColourFile file(folder.path());
    ColourSettings mine;
    mine.Crline = rgb(1, 2, 3);
    mine.GridSub = rgb(250, 251, 252);
    // Writing Default first puts both sections in the file, so the later write of Current has to
    // keep the other section intact.
    ASSERT_TRUE(file.saveColours(ColourFile::Default, ColourSettings{}));
    ASSERT_TRUE(file.saveColours(ColourFile::Current, mine));
    const std::string text = *readFileBytes(file.path());
    // CrArc.R comes straight after Crline's three keys, which fixes the order of the keys; CrArc
    // still carries its built-in value because only Crline and GridSub were changed.
    EXPECT_NE(text.find("[Current]\nCrline.R=1\nCrline.G=2\nCrline.B=3\nCrArc.R=255\n"), std::string::npos) << text;
    EXPECT_NE(text.find("GridSub.R=250\nGridSub.G=251\nGridSub.B=252\n"), std::string::npos);
    ColourSettings back;
    ASSERT_TRUE(file.loadColours(ColourFile::Current, back));
    EXPECT_EQ(back, mine);
    ASSERT_TRUE(file.loadColours(ColourFile::Default, back));
    EXPECT_EQ(back, ColourSettings{});
}
