/*
 * Tests the start-up language choice, the machine settings and the language commands of
 * AppSettings, each on a fresh TempFolder so the settings file starts absent. The tests either let
 * AppSettings create korva.ini or write it themselves with writeFileAtomically, then read the
 * result back through settings.file(). The language choice takes a loader callback, so the tests
 * decide whether a module "loads" and see which module was asked for.
 */
#include "storage/FileIO.h"
#include "settings/AppSettings.h"
#include "settings/TempFolder.h"

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::TempFolder;

// On a first start there is no file: a Chinese system loads no module, and any other system tries
// its own module, falling back to Chinese (code 0) when the loader refuses. The table expects the
// code in force to be written as Language, e.g. 0 after a failed Spanish load.
TEST(AppSettings, FirstStartChoosesFromTheSystemLanguage) {
    const struct {
        SystemLanguage system;
        bool moduleLoads;
        int tried;    // module the start tried to load, -1 none
        int expected; // language code in force
        int written;  // Language in the file afterwards
    } cases[] = {
        {SystemLanguage::Chinese, true, -1, Language::Chinese, 0},
        {SystemLanguage::Other, true, Language::English, Language::English, 1},
        {SystemLanguage::Other, false, Language::English, Language::Chinese, 0},
        {SystemLanguage::Spanish, true, Language::Spanish, Language::Spanish, 2},
        {SystemLanguage::Spanish, false, Language::Spanish, Language::Chinese, 0},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so every case really is a first start with no korva.ini.
        TempFolder folder;
        const AppSettings settings(folder.path());
        // Stays -1 unless the loader is called, which is how the Chinese row shows that no module
        // was tried.
        int tried = -1;
        const int code = settings.chooseLanguage(c.system, [&](int module) {
            tried = module;
            return c.moduleLoads;
        });
        EXPECT_EQ(code, c.expected);
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(settings.file().readInt("Main", "Language", -1), c.written);
        // The machine settings of a first start are zeros.
        const auto machine = settings.readMachineSettings();
        EXPECT_EQ(machine.machineTypeSetting, 0);
        EXPECT_EQ(machine.systemTypeSetting, 0);
    }
}

// Once the file names a language, the system language (Chinese here) plays no part; values outside
// 0 to 2, text, an int-overflowing number and a failed module load all end at 0.
TEST(AppSettings, LaterStartsFollowTheFile) {
    const struct {
        const char* value;
        bool moduleLoads;
        int expected;
    } cases[] = {
        {"0", true, 0}, {"1", true, 1}, {"1", false, 0}, {"2", true, 2}, {"2", false, 0},
        {"7", true, 0}, {"-1", true, 0}, {"abc", true, 0}, {"99999999999", true, 0},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // ASSERT_FALSE expects a false result from writeFileAtomically, so a failed write stops
        // the case before AppSettings reads anything.
        ASSERT_FALSE(writeFileAtomically(folder / "korva.ini", std::string("[Main]\nLanguage=") + c.value + "\n"));
        const AppSettings settings(folder.path());
        EXPECT_EQ(settings.chooseLanguage(SystemLanguage::Chinese, [&](int) { return c.moduleLoads; }), c.expected)
            << c.value;
        // Falling back does not rewrite the file: "abc" or "7" is still there afterwards.
        EXPECT_EQ(settings.file().readString("Main", "Language", ""), c.value) << "the file keeps its value";
    }
}

TEST(AppSettings, MachineSettingsAreRangeCheckedAndSavedAsTheBarShowsThem) {
    TempFolder folder;
    const AppSettings settings(folder.path());
    const struct {
        const char* machine;
        const char* system;
        int machineSetting;
        int systemSetting;
    } cases[] = {{"1", "1", 1, 1}, {"0", "0", 0, 0}, {"2", "5", 0, 0}, {"x", "-1", 0, 0}};
    for (const auto& c : cases) {
        ASSERT_FALSE(writeFileAtomically(folder / "korva.ini",
                                         std::string("[Main]\nMachine_Type=") + c.machine + "\nSystem_Type=" + c.system + "\n"));
        const auto read = settings.readMachineSettings();
        EXPECT_EQ(read.machineTypeSetting, c.machineSetting) << c.machine;
        EXPECT_EQ(read.systemTypeSetting, c.systemSetting) << c.system;
    }
    // A rotating-head selection (index 2) is saved as 0 and comes back as multi-needle.
    settings.saveMachineSettings(2, 1);
    EXPECT_EQ(settings.file().readInt("Main", "Machine_Type", -1), 0);
    EXPECT_EQ(settings.file().readInt("Main", "System_Type", -1), 1);
    settings.saveMachineSettings(1, 0);
    EXPECT_EQ(settings.readMachineSettings().machineTypeSetting, 1);
}

TEST(AppSettings, LanguageCommandsWriteForTheNextStart) {
    TempFolder folder;
    const AppSettings settings(folder.path());
    // Choosing the language already in force returns a false value and does not even create the
    // file.
    EXPECT_FALSE(settings.chooseNextLanguage(Language::English, Language::English));
    EXPECT_FALSE(settings.file().exists()) << "choosing the language in force writes nothing";
    EXPECT_EQ(settings.chooseNextLanguage(Language::English, Language::Chinese),
              "Next time you run this app, it will be US English.");
    EXPECT_EQ(settings.file().readInt("Main", "Language", -1), 1);
    // Each choice overwrites Language; the Chinese choice at 768 leaves 0 in the file.
    EXPECT_EQ(settings.chooseNextLanguage(Language::Spanish, Language::Chinese),
              "Next time you run this app, it will be Spanish.");
    EXPECT_EQ(settings.chooseNextLanguage(Language::Chinese, Language::English),
              "Next time you run this app, it will be Chinese.");
    EXPECT_EQ(settings.file().readInt("Main", "Language", -1), 0);
    EXPECT_EQ(AppBuild::versionText(), " V4.2.1.2  Build: 20120820");
}
