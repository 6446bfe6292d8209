/*
 * Tests ProfileFile, a reader and writer for INI files. Section and key names match whatever their
 * case. Integers are read up to the first non-digit and clamped to the 32-bit range, and strings
 * are trimmed, with an optional length limit. Writes change or add one line and keep comments,
 * blank lines and other sections, turn line breaks inside values into spaces, and leave no file
 * behind when the folder is missing. The last test covers where settingsFolder falls back to when
 * the program folder cannot be written.
 */
#include "storage/FileIO.h"
#include "platform/ProfileFile.h"
#include "settings/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>

using namespace korva;
using korva::testing::TempFolder;

namespace {
// Gives "<missing>" when the file cannot be read, so a lost file shows up as a mismatch in the
// text comparison.
std::string contents(const std::filesystem::path& path) { return readFileBytes(path).value_or("<missing>"); }
} // namespace

TEST(ProfileFile, ReadsLikeTheClassicFunctions) {
    TempFolder folder;
    // Line ends mix CRLF and LF, and the Count line has spaces around both key and value, so the
    // parser has to cope with both.
    ASSERT_FALSE(writeFileAtomically(folder / "a.ini", "; comment\r\n[Main]\r\nLanguage=1\r\n  Count = 12abc \r\n"
                                                        "Negative=-5\nWords=abc\nHuge=99999999999\nTiny=-99999999999\n"
                                                        "Name= Some Name \n[other]\nLanguage=7\n"));
    const ProfileFile ini(folder / "a.ini");
    const struct {
        const char* section;
        const char* key;
        std::int32_t expected;
    } ints[] = {
        {"Main", "Language", 1}, {"MAIN", "language", 1}, {"main", "COUNT", 12},  {"Main", "Negative", -5},
        {"Main", "Words", 0},    {"Main", "Missing", 42}, {"Nowhere", "Language", 42}, {"Main", "Huge", INT_MAX},
        {"Main", "Tiny", INT_MIN}, {"Other", "Language", 7},
    };
    // Worked cases: "  Count = 12abc " gives 12 because the spaces are dropped and digits are read
    // up to the "a". "Words=abc" gives 0, not the default 42, because the key exists. Huge and
    // Tiny clamp to INT_MAX and INT_MIN. Only a missing key or missing section returns the
    // default.
    for (const auto& c : ints) EXPECT_EQ(ini.readInt(c.section, c.key, 42), c.expected) << c.section << "." << c.key;
    EXPECT_EQ(ini.readString("main", "name", "x"), "Some Name");
    EXPECT_EQ(ini.readString("Main", "Absent", "fallback"), "fallback");
    // The fourth argument limits the result to four characters, so " Some Name " trimmed to "Some
    // Name" comes back as "Some".
    EXPECT_EQ(ini.readString("Main", "Name", "", 4), "Some");
    EXPECT_TRUE(ini.hasSection("OTHER"));
    EXPECT_FALSE(ini.hasSection("Company"));
    // A file that does not exist behaves like an empty one and returns the default.
    EXPECT_EQ(ProfileFile(folder / "none.ini").readInt("Main", "Language", 3), 3);
}

TEST(ProfileFile, WritesKeepEveryOtherLine) {
    TempFolder folder;
    const auto path = folder / "k.ini";
    ASSERT_FALSE(writeFileAtomically(path, "; keep me\n[Main]\nLanguage=1\nMachine_Type=0\n\n[Company]\nCompanyName=A\n"));
    const ProfileFile ini(path);
    // The existing key is overwritten in place and takes the case of the name written. New keys go
    // after the last key of their section, before its blank line. A new section is appended after
    // a blank line, as the expected text shows.
    ASSERT_TRUE(ini.writeString("MAIN", "machine_type", "1"));
    ASSERT_TRUE(ini.writeString("Main", "System_Type", "1"));
    ASSERT_TRUE(ini.writeString("Colours", "X", "2"));
    EXPECT_EQ(contents(path), "; keep me\n[Main]\nLanguage=1\nmachine_type=1\nSystem_Type=1\n\n[Company]\n"
                              "CompanyName=A\n\n[Colours]\nX=2\n");
}

TEST(ProfileFile, ValuesCannotInjectKeysOrSections) {
    TempFolder folder;
    const ProfileFile ini(folder / "c.ini");
    ASSERT_TRUE(ini.writeString("Main", "Language", "0"));
    // The value holds "\n" and "\r\n". On reading back, each line-break character has become one
    // space, so "\r\n" turns into two spaces and no [Main] line or Language key is created.
    ASSERT_TRUE(ini.writeString("Company", "CompanyName", "ACME\n[Main]\r\nLanguage=1"));
    EXPECT_EQ(ini.readInt("Main", "Language", -1), 0);
    EXPECT_FALSE(ini.hasKey("Company", "Language"));
    EXPECT_EQ(ini.readString("Company", "CompanyName", ""), "ACME [Main]  Language=1");
}

TEST(ProfileFile, AFailedWriteLosesNothing) {
    TempFolder folder;
    // The parent folder does not exist, so the write has to fail and no file may appear.
    const ProfileFile unwritable(folder / "no-such-folder" / "x.ini");
    EXPECT_FALSE(unwritable.writeString("Main", "Language", "1"));
    EXPECT_FALSE(unwritable.exists());
}

TEST(ProfileFile, SettingsFolderFallsBackWhenTheProgramFolderIsNotWritable) {
    TempFolder folder;
    // A writable program folder is returned unchanged.
    EXPECT_EQ(settingsFolder(folder.path()), folder.path());
    // A folder that cannot be written (here: one that does not exist, which holds for root too).
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    EXPECT_EQ(settingsFolder(folder / "not-there"), folder / "config" / "korva");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "config" / "korva"));
    ::unsetenv("XDG_CONFIG_HOME");
}
