/*
 * Checks writeNcFileSet, which answers a save with six files in the chosen file's folder instead
 * of the chosen file. Four files are named from the title with a prefix sign and ".A1"; the other
 * two are Para.nc and Prog.nc. Every file holds the same four-byte marker. TempFolder gives each
 * test a fresh folder that is removed at the end, and entries() lists a folder so a test can
 * require exactly the set. The tests cover replacing old files, the target folder, titles that
 * name paths, and partial failure.
 */
#include "storage/FileIO.h"
#include "formats/NcFileSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

using namespace korva;
namespace fs = std::filesystem;

namespace {

// The explicit length of 4 is needed because the literal holds zero bytes, and the const char*
// constructor would stop at the first one.
const std::string kMarker("\x02\x00\x00\x00", 4); // int32 2, little-endian

// The destructor passes an error_code to remove_all, so a failed removal cannot throw out of it.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("korva-nc-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

const std::set<std::string> kDemoSet = {"$DEMO.A1", "%DEMO.A1", "&DEMO.A1", "@DEMO.A1", "Para.nc", "Prog.nc"};

// The settings are defaults. The title argument decides the file names, not the chosen path's
// name, as the "OTHER.NC" case below shows.
SaveResult saveAs(ElementList& elements, const std::string& title, const fs::path& path) {
    SaveRequest request{elements, PatternSettings{}, title, path};
    return writeNcFileSet(request);
}

} // namespace

// Saving the set leaves the elements where they were, reports a zero placement, and does not bind
// the window.
TEST(NcFileSet, WritesSixMarkerFilesAndNotTheChosenName) {
    TempFolder folder;
    ElementList elements{PatternElement::line({3, 4}, {5, 6}, 0)};
    const SaveResult saved = saveAs(elements, "DEMO", folder.path() / "DEMO.nc");
    ASSERT_TRUE(saved.ok()) << saved.error->englishText();
    EXPECT_FALSE(saved.bindsWindow);

    EXPECT_EQ(entries(folder.path()), kDemoSet); // nothing else: no DEMO.nc, no temporary left over
    for (const std::string& name : kDemoSet) EXPECT_EQ(readFileBytes(folder.path() / name), kMarker) << name;
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(asElement(elements.front())->points[0], (Point{3, 4}));
    EXPECT_EQ(saved.placement.dx, 0);
}

// The old files hold more bytes than the marker, so comparing whole contents also proves each file
// was truncated rather than overwritten with an old tail left behind.
TEST(NcFileSet, SavingAgainReplacesAnExistingSet) {
    TempFolder folder;
    for (const std::string& name : kDemoSet) std::ofstream(folder.path() / name, std::ios::binary) << "older and longer";
    ElementList elements;
    ASSERT_TRUE(saveAs(elements, "DEMO", folder.path() / "DEMO.nc").ok());
    EXPECT_EQ(entries(folder.path()), kDemoSet);
    for (const std::string& name : kDemoSet) EXPECT_EQ(readFileBytes(folder.path() / name), kMarker) << name;
}

// A file at the chosen name that is not part of the set is removed, whether it is "DEMO.nc" or
// "OTHER.NC". When the title makes the chosen name one of the set, that file is simply written. A
// folder at the chosen name stays in place.
TEST(NcFileSet, TakesThePlaceOfAFileAtTheChosenName) {
    const struct {
        const char* title;
        const char* chosen;
        bool chosenIsFolder;
        std::set<std::string> left;
    } cases[] = {
        {"DEMO", "DEMO.nc", false, kDemoSet},
        {"DEMO", "OTHER.NC", false, kDemoSet},
        // The chosen name is one of the set: it holds the marker afterwards.
        {"Para", "Para.nc", false, {"$Para.A1", "%Para.A1", "&Para.A1", "@Para.A1", "Para.nc", "Prog.nc"}},
        // A folder is no file the set replaces.
        {"DEMO", "DEMO.nc", true, [] { auto s = kDemoSet; s.insert("DEMO.nc"); return s; }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        TempFolder folder;
        if (c.chosenIsFolder) {
            fs::create_directories(folder.path() / c.chosen);
        } else {
            std::ofstream(folder.path() / c.chosen, std::ios::binary) << "a pattern the user overwrites";
        }
        ElementList elements;
        ASSERT_TRUE(saveAs(elements, c.title, folder.path() / c.chosen).ok());
        EXPECT_EQ(entries(folder.path()), c.left);
        if (!c.chosenIsFolder && c.left.count(c.chosen)) {
            EXPECT_EQ(readFileBytes(folder.path() / c.chosen), kMarker);
        }
    }

    // When the set could not be written whole, the file at the chosen name stays.
    TempFolder folder;
    // A folder at Prog.nc makes one file of the set unwritable, so the save fails, and the file at
    // the chosen name must not be removed.
    fs::create_directories(folder.path() / "Prog.nc");
    std::ofstream(folder.path() / "DEMO.nc", std::ios::binary) << "kept";
    ElementList elements;
    EXPECT_FALSE(saveAs(elements, "DEMO", folder.path() / "DEMO.nc").ok());
    EXPECT_EQ(readFileBytes(folder.path() / "DEMO.nc"), "kept");
}

// The current directory is restored right after the save and before any assertion. Otherwise a
// failing ASSERT would return with the process still inside a folder that the TempFolder
// destructor then deletes.
TEST(NcFileSet, GoesToTheChosenFolderNotTheCurrentDirectory) {
    TempFolder chosen;
    TempFolder elsewhere;
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere.path());
    ElementList elements;
    const SaveResult saved = saveAs(elements, "DEMO", chosen.path() / "DEMO.nc");
    fs::current_path(previous);

    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(entries(chosen.path()), kDemoSet);
    EXPECT_TRUE(entries(elsewhere.path()).empty());
}

// A title with either kind of slash, or a title equal to "..", is refused as ValueDoesNotFit with
// the title named in the detail, and nothing is written inside or above the chosen folder.
TEST(NcFileSet, RefusesTitlesThatWouldLeaveTheFolder) {
    TempFolder outer;
    const fs::path inner = outer.path() / "inner";
    fs::create_directories(inner);
    for (const char* title : {"../DEMO", "a/b", "..", "a\\b"}) {
        SCOPED_TRACE(title);
        ElementList elements;
        const SaveResult saved = saveAs(elements, title, inner / "x.nc");
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error->code, FormatErrorCode::ValueDoesNotFit);
        EXPECT_NE(saved.error->detail.find(title), std::string::npos);
    }
    EXPECT_TRUE(entries(inner).empty());
    EXPECT_EQ(entries(outer.path()), std::set<std::string>{"inner"});

    // Dots inside a title name ordinary files in the chosen folder.
    for (const char* title : {"a..b", "..DEMO", "v1.2", "..."}) {
        SCOPED_TRACE(title);
        ElementList elements;
        ASSERT_TRUE(saveAs(elements, title, inner / "x.nc").ok());
        EXPECT_EQ(readFileBytes(inner / ("$" + std::string(title) + ".A1")), kMarker);
    }
    EXPECT_EQ(entries(outer.path()), std::set<std::string>{"inner"});
}

// One unwritable file does not stop the rest: the other five still get the marker, and the detail
// names Para.nc alone. When the folder is missing, every file fails and the detail lists all six
// names.
TEST(NcFileSet, TriesEveryFileAndNamesTheOnesItCouldNotWrite) {
    TempFolder folder;
    fs::create_directories(folder.path() / "Para.nc"); // a folder in the way of one file
    ElementList elements;
    const SaveResult saved = saveAs(elements, "DEMO", folder.path() / "DEMO.nc");
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error->code, FormatErrorCode::CannotWrite);
    EXPECT_NE(saved.error->detail.find("Para.nc"), std::string::npos);
    EXPECT_EQ(saved.error->detail.find("Prog.nc"), std::string::npos);
    for (const std::string& name : kDemoSet) {
        if (name == "Para.nc") continue;
        EXPECT_EQ(readFileBytes(folder.path() / name), kMarker) << name;
    }

    const SaveResult nowhere = saveAs(elements, "DEMO", folder.path() / "missing" / "DEMO.nc");
    ASSERT_FALSE(nowhere.ok());
    for (const std::string& name : kDemoSet) EXPECT_NE(nowhere.error->detail.find(name), std::string::npos) << name;
}
