// Open, Save and Save As of a pattern window against real files in a temporary folder, with
// the dialogs answered from a script.
#include "DocumentEntries.h"
#include "ViewFixture.h"
#include "formats/PatternFileFixture.h"

#include "context/ScrollSizes.h"
#include "files/FilesMessages.h"
#include "formats/Placement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace korva;
using namespace korva::test;
namespace fs = std::filesystem;
using korva::testing::Bytes;
using korva::testing::Header;

namespace {

class TempFolder {
  public:
    TempFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() /
                ("korva-files-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A pattern file with one straight stitch, its points in file units of 0.04 mm.
std::string quiLine(std::uint8_t machineByte, Point from, Point to, Header header = {}) {
    header.machineByte = machineByte;
    Bytes b;
    b.text(header.bytes());
    b.u16(1).u16(2); // record kind 1, two points
    b.u16(static_cast<std::uint16_t>(from.x)).u16(static_cast<std::uint16_t>(from.y));
    b.u16(static_cast<std::uint16_t>(to.x)).u16(static_cast<std::uint16_t>(to.y));
    b.u16(0xFFFF); // end marker
    return b.data;
}

// The stitch the placement tests read: 100 by 50 mm from (100, 100) mm.
std::string placementFile(std::uint8_t machineByte) {
    return quiLine(machineByte, {2500, 2500}, {5000, 3750});
}

// An AutoCAD R12 drawing of one LINE from (10, 20) to (110, 20), group codes padded to three
// characters as R12 writes them.
std::string dxfLine() {
    std::string text;
    for (const char* line : {"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE",   "  5", "1F",  "  8",
                             "0",   " 10",     "10",  " 20",      "20",  " 30",    "0.0", " 11", "110",
                             " 21", "20",      " 31", "0.0",      "  0", "ENDSEC", "  0", "EOF"}) {
        text += std::string(line) + "\n";
    }
    return text;
}

std::string pointText(const std::vector<Point>& points) {
    std::ostringstream out;
    for (const Point& p : points)
        out << "(" << p.x << "," << p.y << ")";
    return out.str();
}

// Every element of the list as "kind(points)", hidden ones marked, in list order.
std::string describe(const ElementList& elements) {
    std::string out;
    for (const Entry& entry : elements) {
        const PatternElement* e = asElement(entry);
        if (!e) continue;
        if (!out.empty()) out += " ";
        out += std::string(kindName(e->kind)) + (e->isLive() ? "" : "~");
        out += pointText(std::vector<Point>(e->points.begin(), e->points.begin() + e->pointTotal()));
    }
    return out;
}

PatternElement line(Point a, Point b) { return PatternElement::line(a, b, 0x00BE00); }

struct FilesFixture : ViewFixture {
    TempFolder folder;

    explicit FilesFixture(bool initialUpdate = true) : ViewFixture(2, initialUpdate) {
        host.strings[2015] = "非Tavo花样格式,请选择Tavo花样";
    }

    std::string path(const std::string& name) const { return (folder.path() / name).string(); }
    std::string put(const std::string& name, const std::string& bytes) const {
        writeBytes(folder.path() / name, bytes);
        return path(name);
    }
    // Open with the machine and grid entries of the parameters dialog, then the file.
    void open(const std::string& file, int machine = 0, int grid = 0) {
        host.patternParameterAnswers.push_back(PatternParameters{machine, grid});
        host.fileAnswers.push_back(file);
        view->files().onFileOpen();
    }
    // A pattern drawn in the window, its ends where a paint would put them.
    void draw(std::initializer_list<PatternElement> elements) {
        for (const PatternElement& e : elements) putEntry(document, e);
        view->pathEnds().setStartPoint(view->mapping().toView(*pathStart(document.elements())));
        view->pathEnds().setCurrentPoint(view->mapping().toView(*pathEnd(document.elements())));
        document.SetModifiedFlag(true);
    }
};

// A window the framework opened on `file`.
struct OpenedOnFile : FilesFixture {
    explicit OpenedOnFile(const std::string& name, const std::string& bytes) : FilesFixture(false) {
        const std::string file = bytes.empty() ? path(name) : put(name, bytes);
        document.Serialize(true, file);
        view->onInitialUpdate();
    }
};

} // namespace

TEST(FilesCommands, OpenSaveAndSaveAsAreAlwaysEnabledAndRouted) {
    FilesFixture f;
    for (CommandId id : {CommandId::FileOpen, CommandId::FileSave, CommandId::FileSaveAs}) {
        const std::optional<ViewCommandState> state = f.view->commandState(id);
        ASSERT_TRUE(state) << static_cast<int>(id);
        EXPECT_TRUE(state->enabled) << static_cast<int>(id);
        EXPECT_TRUE(f.view->files().commandState(id)) << static_cast<int>(id);
    }
    // New belongs to the frame, not to the window.
    EXPECT_FALSE(f.view->files().commandState(CommandId::FileNew));
    EXPECT_FALSE(f.view->commandState(CommandId::FileNew));
    EXPECT_FALSE(f.view->onCommand(CommandId::FileNew));

    f.view->onCommand(CommandId::FileOpen);
    EXPECT_EQ(f.host.patternParameterRequests.size(), 1u);
    f.view->onCommand(CommandId::FileSave);
    f.view->onCommand(CommandId::FileSaveAs);
    ASSERT_EQ(f.host.fileDialogRequests.size(), 2u); // Save of an unbound window asks for a name
    EXPECT_TRUE(f.host.fileDialogRequests[0].save);
    EXPECT_TRUE(f.host.fileDialogRequests[1].save);
}

TEST(FilesCommands, FileDialogsAskWithTheFiltersOfTheirCommand) {
    FilesFixture f;
    f.open(f.put("first.qui", placementFile(0x00)));
    f.view->files().onFileSaveAs();
    ASSERT_EQ(f.host.fileDialogRequests.size(), 2u);
    const FileDialogRequest& open = f.host.fileDialogRequests[0];
    EXPECT_FALSE(open.save);
    EXPECT_EQ(
        open.filter,
        "Tavo (*.qui)|*.qui|Pelmo (*.pmd)|*.pmd|AutoCAD R12/LT2 DXF (*.dxf)|*.dxf|SVG (*.svg)|*.svg|所有文件 (*.*)|*.*||");
    const FileDialogRequest& save = f.host.fileDialogRequests[1];
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.filter,
              "Tavo (*.qui)|*.qui|Pelmo (*.pmd)|*.pmd|AutoCAD R12/LT2 DXF (*.dxf)|*.dxf|SVG (*.svg)|*.svg|所有文件 (*.*)|*.*||");
    EXPECT_EQ(save.defaultExtension, ".qui");
    EXPECT_EQ(save.defaultName, "first");
    EXPECT_TRUE(save.overwritePrompt);
}

// Open puts the minimum corner at (0, 0) whatever the machine, takes the machine from the
// parameters dialog (not from the file) and scrolls to the corner the machine starts from.
TEST(FilesOpen, PlacesTheMinimumCornerAtTheOriginAndScrollsToTheMachinesCorner) {
    const struct {
        int machineIndex;
        float zoom;
        int machineType;
        const char* elements;
        Point end;    // view coordinates
        Point scroll; // view coordinates
    } cases[] = {
        {0, 1.0f, 1, "Line(0,0)(400,200)", {400, 200}, {0, 0}},
        // A zoom the window had before does not carry over to the opened pattern.
        {0, 2.0f, 1, "Line(0,0)(400,200)", {400, 200}, {0, 0}},
        {1, 1.0f, 2, "Line(0,0)(100,50)", {100, 50}, {3820, 3820}},
        {1, 2.0f, 2, "Line(0,0)(100,50)", {100, 50}, {3820, 3820}},
        {2, 1.0f, 4, "Line(0,0)(100,50)", {100, 50}, {0, 3820}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "machine entry " << c.machineIndex << " zoom " << c.zoom);
        FilesFixture f;
        f.view->zoom().setZoom(c.zoom, c.zoom);
        // The file says multi-needle English; Open reads it in the units the user chose.
        const std::string file = f.put("demo.qui", placementFile(0x00));
        f.open(file, c.machineIndex, 1);

        EXPECT_EQ(f.view->GetDocument().settings().machineType, c.machineType);
        EXPECT_TRUE((f.view->GetDocument().settings().grid == GridSystem::Metric));
        EXPECT_EQ(describe(f.document.elements()), c.elements);
        EXPECT_EQ(f.view->pathEnds().currentPoint(), c.end);
        EXPECT_TRUE(f.view->pathEnds().currentPointSet());
        EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{0, 0}));
        ASSERT_FALSE(f.host.scrollCalls.empty());
        EXPECT_EQ(f.host.scrollCalls.back(), c.scroll);
        ASSERT_FALSE(f.host.rulerUpdates.empty());
        EXPECT_EQ(f.host.rulerUpdates.back().scrollX, c.scroll.x);
        EXPECT_EQ(f.host.rulerUpdates.back().machineType, c.machineType);
        const Size scrollSize = settingScrollSize(c.machineType, GridSystem::Metric);
        EXPECT_EQ(f.host.lastScrollSize().width, scrollSize.width);
        EXPECT_EQ(f.host.lastScrollSize().height, scrollSize.height);
        EXPECT_EQ(f.host.bar[BarCombo::Machine], c.machineIndex);
        EXPECT_EQ(f.host.bar[BarCombo::GridSystem], 1);
        EXPECT_EQ(f.view->files().state().hasFile, 1);
        EXPECT_EQ(f.view->files().state().filePath, file);
        EXPECT_EQ(f.view->files().state().fileTitle, "demo");
        EXPECT_EQ(f.view->files().state().fileName, "demo.qui");
        EXPECT_EQ(f.view->files().state().fileExt, "qui");
        EXPECT_EQ(f.host.captions, std::vector<std::string>{"demo"});
        EXPECT_EQ(f.host.recentFiles, std::vector<std::string>{file});
        EXPECT_FALSE(f.document.IsModified());
    }
}

// A window opened on a file takes the machine from the file and places the pattern where
// that machine starts: multi-needle at the origin, single-head at the far corner, the
// rotating head at the left of the far edge.
TEST(FilesOpen, WindowOpenedOnAFilePlacesThePatternByTheFilesMachine) {
    const struct {
        std::uint8_t machineByte;
        int machineType;
        bool metric;
        const char* elements;
    } cases[] = {
        {0x01, 1, true, "Line(0,0)(400,200)"},
        {0x00, 1, false, "Line(0,0)(252,126)"},
        {0x11, 2, true, "Line(3710,3760)(3810,3810)"},
        {0x21, 4, true, "Line(0,3760)(100,3810)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "machine byte " << int(c.machineByte));
        OpenedOnFile f("demo.qui", placementFile(c.machineByte));
        EXPECT_EQ(f.view->GetDocument().settings().machineType, c.machineType);
        EXPECT_EQ((f.view->GetDocument().settings().grid == GridSystem::Metric), c.metric);
        EXPECT_EQ(describe(f.document.elements()), c.elements);
        const PatternElement& only = (*asElement(f.document.elements().front()));
        EXPECT_EQ(f.view->pathEnds().startPoint(), only.start());
        EXPECT_EQ(f.view->pathEnds().currentPoint(), only.end());
        ASSERT_FALSE(f.host.scrollCalls.empty());
        EXPECT_EQ(f.host.scrollCalls.back(), (Point{0, 0}));
        EXPECT_EQ(f.view->files().state().hasFile, 1);
        EXPECT_EQ(f.host.captions, std::vector<std::string>{"demo"});
        EXPECT_EQ(f.host.recentFiles, std::vector<std::string>{f.path("demo.qui")});
        EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    }
}

TEST(FilesOpen, RowDistancesReadFromAFileSurviveTheFirstPaint) {
    Header header;
    header.frontMiddle = 1000; // 100 mm
    header.middleBack = 750;   // 75 mm
    OpenedOnFile f("rows.qui", quiLine(0x01, {0, 0}, {2500, 0}, header));
    // The bar still shows what the last window left: single-head, English.
    f.firstPaint(1, 0);
    EXPECT_EQ(f.view->GetDocument().settings().machineType, 1);
    EXPECT_TRUE((f.view->GetDocument().settings().grid == GridSystem::Metric));
    EXPECT_EQ(f.view->GetDocument().settings().rows.frontMiddleDistance, 100);
    EXPECT_EQ(f.view->GetDocument().settings().rows.middleBackDistance, 75);
    EXPECT_EQ(f.host.bar[BarCombo::Machine], 0);
    EXPECT_EQ(f.host.bar[BarCombo::GridSystem], 1);

    // Without a file the first paint does install the bar's defaults.
    FilesFixture plain;
    test::changeSettings(plain.view->GetDocument(), [&](PatternSettings& s) { s.rows.frontMiddleDistance = 100; });
    plain.firstPaint(0, 1);
    EXPECT_EQ(plain.view->GetDocument().settings().rows.frontMiddleDistance, 50);
}

// The extension chooses the reader only when it is all lower or all upper case; anything
// without a reader is refused with a message and does not bind the window, so a later Save
// asks for a name instead of overwriting the file with the window's pattern.
TEST(FilesOpen, ExtensionDispatchAndFilesWithoutAReader) {
    const struct {
        const char* name;
        bool loads;
    } cases[] = {
        {"demo.QUI", true},  {"demo.qui", true},  {"demo.Qui", false},
        {"demo.qed", false}, {"demo.QED", false}, {"demo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilesFixture f;
        f.draw({line({5, 5}, {9, 9})});
        f.document.SetModifiedFlag(false);
        const std::string bytes = placementFile(0x01);
        const std::string file = f.put(c.name, bytes);
        f.open(file, 1, 1); // single-head, Metric

        if (c.loads) {
            EXPECT_TRUE(f.host.messages.empty());
            EXPECT_EQ(f.view->files().state().hasFile, 1);
            EXPECT_EQ(describe(f.document.elements()), "Line(0,0)(100,50)");
            EXPECT_EQ(f.view->files().state().fileExt, fs::path(c.name).extension().string().substr(1));
            continue;
        }
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_NE(f.host.messages[0].find("不支持此文件类型"), std::string::npos) << f.host.messages[0];
        EXPECT_EQ(f.view->files().state().hasFile, 0);
        EXPECT_EQ(describe(f.document.elements()), "Line(5,5)(9,9)");
        // The parameters chosen for the refused file are taken back.
        EXPECT_EQ(f.view->GetDocument().settings().machineType, 1);
        EXPECT_TRUE((f.view->GetDocument().settings().grid == GridSystem::English));
        EXPECT_EQ(f.view->GetDocument().settings().mainGridStep, 64);
        EXPECT_TRUE(f.host.captions.empty());
        EXPECT_TRUE(f.host.recentFiles.empty());

        f.view->files().onFileSave(); // the save dialog is cancelled by the script
        ASSERT_EQ(f.host.fileDialogRequests.size(), 2u);
        EXPECT_TRUE(f.host.fileDialogRequests[1].save);
        EXPECT_EQ(readBytes(file), bytes);
    }
}

// Every refusal leaves the window as it was and unbound, whether the file came through Open
// or through the framework, and each says why.
TEST(FilesOpen, RefusedFilesLeaveTheWindowUnbound) {
    const std::string notPattern = Bytes().text("NOPE").repeat(300, 0).data;
    const std::string cutPmd = Bytes().i32(2).repeat(10, 0).data; // version 2, header cut at 14 bytes
    const std::string cutDst = Bytes().repeat(512, 0x20).raw({0, 0, 3, 1, 2}).data; // a record of 2 bytes
    const std::string badKoo = "koo\nabcdefgh\n";                                   // no '0' at 1, 4 and 7
    const std::string shortQui = Bytes().text("TAVO").repeat(36, 0).data; // the magic, then a header cut at 40 bytes
    const std::string shortDst = Bytes().repeat(100, 0x20).data;          // a header cut at 100 of its 512 bytes
    const struct {
        const char* name;
        const std::string* bytes; // null: the file does not exist
        const char* message;      // null: none; else a part of it
    } cases[] = {
        {"foreign.qui", &notPattern, "非Tavo花样格式,请选择Tavo花样"},
        {"cut.pmd", &cutPmd, "文件已损坏"},
        {"cut.dst", &cutDst, "文件已损坏"},
        {"short.qui", &shortQui, "文件已损坏"},
        {"short.dst", &shortDst, "文件已损坏"},
        {"missing.qui", nullptr, "无法打开此文件。"},
        {"missing.pmd", nullptr, "无法打开此文件"},
        {"missing.dst", nullptr, "No such file"},
        {"missing.dxf", nullptr, "打开dxf文件失败！"},
        {"missing.koo", nullptr, "打开koo文件失败！"},
        {"bad.koo", &badKoo, "打开koo文件失败！"},
    };
    for (const auto& c : cases) {
        for (bool throughFramework : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << (throughFramework ? " opened on" : " through Open"));
            std::unique_ptr<FilesFixture> f;
            if (throughFramework) {
                f = std::make_unique<OpenedOnFile>(c.name, c.bytes ? *c.bytes : std::string());
            } else {
                f = std::make_unique<FilesFixture>();
                f->draw({line({5, 5}, {9, 9})});
                f->document.SetModifiedFlag(false);
                if (c.bytes) f->put(c.name, *c.bytes);
                // Read in another machine and grid than the window's: the refusal must leave
                // the window's own, row distances and all.
                f->open(f->path(c.name), 1, 1);
            }
            if (c.message) {
                ASSERT_EQ(f->host.messages.size(), 1u);
                EXPECT_NE(f->host.messages[0].find(c.message), std::string::npos) << f->host.messages[0];
                EXPECT_EQ(f->host.messageButtons.back(), MessageButtons::Ok);
            } else {
                EXPECT_TRUE(f->host.messages.empty());
            }
            EXPECT_EQ(f->view->files().state().hasFile, 0);
            EXPECT_TRUE(f->view->files().state().filePath.empty());
            EXPECT_TRUE(f->host.captions.empty());
            EXPECT_TRUE(f->host.recentFiles.empty());
            EXPECT_FALSE(f->view->machine().state().settingsFromFile);
            const FilesFixture untouched;
            const PatternSettings& kept = f->document.settings();
            const PatternSettings& fresh = untouched.document.settings();
            EXPECT_EQ(kept.machineType, fresh.machineType);
            EXPECT_TRUE(kept.grid == fresh.grid);
            EXPECT_EQ(kept.mainGridStep, fresh.mainGridStep);
            EXPECT_EQ(kept.rows.frontMiddleDistance, fresh.rows.frontMiddleDistance);
            EXPECT_EQ(kept.rows.leftRightDistance, fresh.rows.leftRightDistance);
            if (throughFramework) {
                EXPECT_TRUE(f->document.elements().empty());
                EXPECT_TRUE(f->document.pathName().empty());
            } else {
                EXPECT_EQ(describe(f->document.elements()), "Line(5,5)(9,9)");
            }
        }
    }
}

// The read runs as work the host may put on a worker thread, named for the file; a Cancel
// while it runs keeps the window as it was and says nothing.
TEST(FilesOpen, ACancelledReadKeepsThePreviousPattern) {
    FilesFixture f;
    const std::string file = f.put("big.qui", placementFile(0x00));
    f.draw({line({5, 5}, {9, 9})});
    f.host.workerAnswers.push_back(false);
    f.host.messageAnswers.push_back(MessageAnswer::No);
    f.open(file, 1, 1);
    EXPECT_EQ(f.host.workerLabels, std::vector<std::string>{"正在打开 big.qui ..."});
    EXPECT_EQ(f.host.messages.size(), 1u) << "only the question before the Open";
    EXPECT_EQ(describe(f.document.elements()), "Line(5,5)(9,9)");
    EXPECT_TRUE(f.document.IsModified());
    EXPECT_EQ(f.view->files().state().hasFile, 0);
    EXPECT_TRUE(f.host.recentFiles.empty());
    EXPECT_EQ(f.document.settings().machineType, MachineType::MultiNeedle);

    f.host.messageAnswers.push_back(MessageAnswer::No);
    f.open(file);
    EXPECT_NE(describe(f.document.elements()), "Line(5,5)(9,9)");
    EXPECT_EQ(f.view->files().state().hasFile, 1);
}

// The question before Open, the parameters dialog and the file dialog, with every way out.
TEST(FilesOpen, CommandFlowWithItsCancelPaths) {
    using A = MessageAnswer;
    using Params = std::optional<PatternParameters>;
    const Params chosen = PatternParameters{1, 1}; // single-head, Metric
    const struct {
        const char* name;
        bool modified;
        std::vector<A> answers;
        std::vector<std::optional<std::string>> files; // names in the folder, in dialog order
        std::vector<Params> parameters;
        std::vector<bool> dialogs; // the file dialogs shown: true save, false open
        bool asked;                // the parameters dialog was shown
        bool opened;
        const char* saved; // the file the question's Yes wrote, or null
    } cases[] = {
        {"unmodified: no question", false, {}, {"next.qui"}, {chosen}, {false}, true, true, nullptr},
        {"question cancelled", true, {A::Cancel}, {}, {}, {}, false, false, nullptr},
        {"No discards the pattern", true, {A::No}, {"next.qui"}, {chosen}, {false}, true, true, nullptr},
        {"Yes, name given, saved",
         true,
         {A::Yes},
         {"kept.qui", "next.qui"},
         {chosen},
         {true, false},
         true,
         true,
         "kept.qui"},
        {"Yes, save cancelled", true, {A::Yes}, {std::nullopt}, {}, {true}, false, false, nullptr},
        {"Yes, save fails", true, {A::Yes}, {"no/such/folder/kept.qui"}, {}, {true}, false, false, nullptr},
        {"Yes, only the NC set written", true, {A::Yes}, {"kept.nc"}, {}, {true}, false, false, nullptr},
        {"parameters cancelled", false, {}, {}, {std::nullopt}, {}, true, false, nullptr},
        {"file dialog cancelled", false, {}, {std::nullopt}, {chosen}, {false}, true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilesFixture f;
        f.put("next.qui", placementFile(0x00));
        f.draw({line({5, 5}, {9, 9})});
        f.document.SetModifiedFlag(c.modified);
        f.host.messageAnswers.assign(c.answers.begin(), c.answers.end());
        for (const auto& file : c.files)
            f.host.fileAnswers.push_back(file ? std::optional(f.path(*file)) : std::nullopt);
        f.host.patternParameterAnswers.assign(c.parameters.begin(), c.parameters.end());

        f.view->files().onFileOpen();

        std::vector<bool> dialogs;
        for (const FileDialogRequest& r : f.host.fileDialogRequests)
            dialogs.push_back(r.save);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(f.host.patternParameterRequests.size(), c.asked ? 1u : 0u);
        if (c.modified) {
            ASSERT_FALSE(f.host.messages.empty());
            EXPECT_EQ(f.host.messages[0], f.host.loadString(SaveModifiedQuestionString));
            EXPECT_EQ(f.host.messageButtons[0], MessageButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(f.host.messages.empty());
        }
        if (c.saved) {
            EXPECT_EQ(readBytes(f.path(c.saved)).substr(0, 4), "TAVO");
        }
        if (c.opened) {
            EXPECT_EQ(f.view->files().state().filePath, f.path("next.qui"));
            EXPECT_EQ(f.view->GetDocument().settings().machineType, 2);
            EXPECT_EQ(describe(f.document.elements()), "Line(0,0)(100,50)");
            EXPECT_FALSE(f.document.IsModified());
        } else {
            EXPECT_NE(f.view->files().state().filePath, f.path("next.qui"));
            EXPECT_EQ(f.view->GetDocument().settings().machineType, 1);
            EXPECT_TRUE((f.view->GetDocument().settings().grid == GridSystem::English));
            EXPECT_EQ(f.view->GetDocument().settings().mainGridStep, 64);
            EXPECT_EQ(describe(f.document.elements()), "Line(5,5)(9,9)");
            EXPECT_EQ(f.document.IsModified(), c.modified);
        }
    }
}

// A file opened into a window starts at zoom 1 with Show all off and the grid shown, whether
// the window was zoomed or showing all of the pattern before; its path ends are at zoom 1.
TEST(FilesOpen, OpenedPatternStartsAtZoomOneWithShowAllOff) {
    for (bool showAll : {false, true}) {
        SCOPED_TRACE(showAll ? "after Show all" : "after zoom in");
        FilesFixture f;
        f.draw({line({0, 0}, {64, 32})});
        f.document.SetModifiedFlag(false);
        if (showAll) {
            f.view->onCommand(CommandId::ShowAll);
            ASSERT_TRUE(f.view->zoom().state().fitAll);
            f.document.SetModifiedFlag(false);
        } else {
            for (int i = 0; i < 4; ++i) f.view->onCommand(CommandId::ZoomIn);
        }
        ASSERT_NE(f.view->zoom().state().zoomX, 1.0f);
        f.open(f.put("next.qui", placementFile(0x00)));
        EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f);
        EXPECT_EQ(f.view->zoom().state().zoomY, 1.0f);
        EXPECT_FALSE(f.view->zoom().state().fitAll);
        EXPECT_TRUE(f.view->machine().state().showGrid);
        EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{252, 126}));
        EXPECT_EQ(f.host.lastScrollSize(), settingScrollSize(MachineType::MultiNeedle, GridSystem::English));
        EXPECT_EQ(f.view->zoom().totalScrollSize(), f.host.lastScrollSize());
        EXPECT_EQ(f.view->commandState(CommandId::ShowAll)->checked, false);
    }
}

// A new pattern starts in Select with no half-drawn element, armed fill or installed tool.
TEST(FilesOpen, LoadResetsThePerPatternToolState) {
    struct Tool : EditTool {
        int kind() const override { return 1; }
        void leftButtonDown(std::uint32_t, std::int32_t, std::int32_t) override {}
        void mouseMove(std::uint32_t, std::int32_t, std::int32_t) override {}
        void rightButtonDown(std::uint32_t, std::int32_t, std::int32_t) override {}
        void activate() override {}
    };
    FilesFixture f;
    PatternElement numbered = line({5, 5}, {9, 9});
    numbered.id = 99;
    f.draw({numbered});
    ASSERT_EQ(f.view->GetDocument().elementCounter(), 99);
    // A line half drawn, a fill armed and a rectangle zoom armed. An edit tool installed would
    // give way to the zoom, as each takes the pointer from the other: the mode routes test
    // sees an Open take an edit tool away.
    f.view->onCommand(CommandId::Line);
    KeyFlags held;
    held.leftButton = true;
    f.view->onLeftButtonDown({9, 30}, held);
    f.view->onLeftButtonUp({9, 30}, KeyFlags{});
    f.view->onCommand(CommandId::CloseStitch);
    f.view->tools().installEditTool(std::make_unique<Tool>());
    f.view->onCommand(CommandId::RectangleZoom);
    ASSERT_EQ(f.view->tools().state().clickCount, 1);
    ASSERT_EQ(f.view->tools().state().fillStage, 1);
    ASSERT_EQ(f.view->zoom().state().viewDragMode, DragMode::RectangleZoom);
    f.host.messageAnswers.push_back(MessageAnswer::No);
    f.open(f.put("demo.qui", placementFile(0x00)), 0, 1);

    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(f.view->tools().state().clickCount, 0);
    EXPECT_EQ(f.view->tools().state().fillKind, FillKind::None);
    EXPECT_EQ(f.view->tools().state().fillStage, 0);
    EXPECT_EQ(f.view->tools().installedEditTool(), nullptr);
    // The click after an Open is the tool's, not the corner of a zoom rectangle.
    EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::None);
    EXPECT_EQ(f.view->GetDocument().elementCounter(), 1);
    EXPECT_TRUE(f.view->tools().state().hasElements);
    EXPECT_EQ(f.view->tools().state().clickX[0], 400.0);
    EXPECT_EQ(f.view->tools().state().clickY[0], 200.0);
    EXPECT_EQ(f.view->tools().state().bandPoint, (Point{400, 200}));
    EXPECT_FALSE(f.document.IsModified());
}

// A drawing the window can read but not write is never overwritten by Save.
TEST(FilesSave, SaveOfAnImportedDrawingRunsSaveAs) {
    FilesFixture f;
    const std::string drawing = f.put("drawing.dxf", dxfLine());
    f.open(drawing);
    ASSERT_EQ(f.view->files().state().hasFile, 1);
    EXPECT_EQ(describe(f.document.elements()), "Line(0,0)(100,0)");
    f.document.SetModifiedFlag(true);

    EXPECT_FALSE(f.view->files().onFileSave()); // the script cancels the save dialog
    ASSERT_EQ(f.host.fileDialogRequests.size(), 2u);
    EXPECT_TRUE(f.host.fileDialogRequests[1].save);
    EXPECT_EQ(f.view->files().state().filePath, drawing);

    f.host.fileAnswers.push_back(f.path("pattern.qui"));
    EXPECT_TRUE(f.view->files().onFileSave());
    EXPECT_EQ(f.view->files().state().filePath, f.path("pattern.qui"));
    EXPECT_EQ(f.view->files().state().fileExt, "qui");
    EXPECT_EQ(readBytes(drawing), dxfLine());
    EXPECT_EQ(readBytes(f.path("pattern.qui")).substr(0, 4), "TAVO");
    EXPECT_FALSE(f.document.IsModified());

    // Now bound to a pattern file, Save writes it without asking.
    fs::remove(f.path("pattern.qui"));
    f.document.SetModifiedFlag(true);
    EXPECT_TRUE(f.view->files().onFileSave());
    EXPECT_EQ(f.host.fileDialogRequests.size(), 3u);
    EXPECT_TRUE(fs::exists(f.path("pattern.qui")));
}

TEST(FilesSave, SaveAsToAnExtensionWithoutAWriterKeepsTheBinding) {
    FilesFixture f;
    const std::string bound = f.put("bound.qui", placementFile(0x00));
    f.open(bound);
    f.document.SetModifiedFlag(true);
    for (const char* name : {"b.koo", "b.Qui", "b.dst", "b.qed", "b"}) {
        SCOPED_TRACE(name);
        f.host.messages.clear();
        f.host.fileAnswers.push_back(f.path(name));
        EXPECT_FALSE(f.view->files().onFileSaveAs());
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_NE(f.host.messages[0].find("不能保存为此文件类型"), std::string::npos) << f.host.messages[0];
        EXPECT_FALSE(fs::exists(f.path(name)));
        EXPECT_EQ(f.view->files().state().filePath, bound);
        EXPECT_EQ(f.view->files().state().hasFile, 1);
        EXPECT_TRUE(f.document.IsModified());
    }
}

// A multi-needle path that ends 5 units or more beside its start column is closed onto that
// column before it is saved, measured in pattern units whatever the zoom.
TEST(FilesSave, EndColumnIsAlignedInPatternUnits) {
    const struct {
        const char* name;
        int machineType;
        float zoom;
        std::int32_t endX;
        bool hiddenTail;
        std::int32_t savedEndX;
    } cases[] = {
        {"3 units: left alone", 1, 1.0f, 3, false, 3},
        {"8 units: aligned", 1, 1.0f, 8, false, 0},
        {"-8 units: aligned", 1, 1.0f, -8, false, 0},
        {"3 units at zoom 2 (6 on the screen)", 1, 2.0f, 3, false, 3},
        {"8 units at zoom 0.5 (4 on the screen)", 1, 0.5f, 8, false, 0},
        {"an undone element after the last live one", 1, 1.0f, 8, true, 0},
        {"single-head: never", 2, 1.0f, 8, false, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilesFixture f;
        f.host.strings[2100] = "Path end moved to the start column: %1 -> %2";
        test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) { s.machineType = c.machineType; });
        f.view->zoom().setZoom(c.zoom, c.zoom);
        f.draw({line({0, 0}, {100, 40}), line({100, 40}, {c.endX, 80})});
        PatternElement hidden = line({c.endX, 80}, {300, 300});
        hidden.state = ElementState::Undone;
        if (c.hiddenTail) putEntry(f.document, hidden);
        f.host.fileAnswers.push_back(f.path("aligned.qui"));
        ASSERT_TRUE(f.view->files().onFileSaveAs());

        const auto& first = (*asElement(f.document.elements().front()));
        const auto& last = (*asElement(*std::next(f.document.elements().begin())));
        EXPECT_EQ(last.end().x - first.start().x, c.savedEndX);
        EXPECT_EQ(last.end().y - first.start().y, 80);
        if (c.hiddenTail) {
            EXPECT_EQ((*asElement(f.document.elements().back())).points[1], (Point{300, 300}));
        }
        // The status bar tells the quilter when the end was moved, and only then.
        const bool moved = c.savedEndX != c.endX;
        EXPECT_EQ(f.host.paneTexts.count(0), moved ? 1u : 0u);
        if (moved) {
            EXPECT_EQ(f.host.paneTexts[0].rfind("Path end moved to the start column: ", 0), 0u)
                << f.host.paneTexts[0];
        }
    }
}

// The alignment belongs to the save: a save that does not go ahead leaves the pattern as it was.
TEST(FilesSave, EndColumnStaysWhenTheSaveDoesNotGoAhead) {
    const struct {
        const char* name;
        std::optional<std::string> file;
        bool message;
    } cases[] = {
        {"save dialog cancelled", std::nullopt, false},
        {"folder missing", "no/such/folder/a.qui", true},
        {"only the NC set written", "a.nc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilesFixture f;
        f.draw({line({10, 10}, {100, 40}), line({100, 40}, {18, 80})});
        f.host.fileAnswers.push_back(c.file ? std::optional(f.path(*c.file)) : std::nullopt);
        f.view->files().onFileSaveAs();
        EXPECT_EQ(describe(f.document.elements()), "Line(10,10)(100,40) Line(100,40)(18,80)");
        EXPECT_EQ(f.host.messages.size(), c.message ? 1u : 0u);
        EXPECT_EQ(f.host.paneTexts.count(0), 0u);
        EXPECT_TRUE(f.document.IsModified());
        EXPECT_EQ(f.view->files().state().hasFile, 0);
    }
}

// A path that ends on a tiny arc far from its start column: straight down, across, then a
// curve of two units.
void drawEndingOnATinyArc(FilesFixture& f) {
    f.draw({line({0, 0}, {0, 200}), line({0, 200}, {300, 200}),
            PatternElement::curve(ElementKind::Arc, {300, 200}, {301, 201}, {302, 200}, 0x8000FF)});
}

// Drawings for other programs are written as the window shows them: no alignment reaches the
// file or the window's pattern, and the drawing read back spans what the window spanned.
TEST(FilesSave, ExportsAreWrittenAsTheWindowShowsThem) {
    for (const char* name : {"drawing.svg", "drawing.dxf"}) {
        SCOPED_TRACE(name);
        FilesFixture f;
        drawEndingOnATinyArc(f);
        const std::string before = describe(f.document.elements());
        f.host.fileAnswers.push_back(f.path(name));
        ASSERT_TRUE(f.view->files().onFileSaveAs());
        EXPECT_EQ(describe(f.document.elements()), before);
        EXPECT_EQ(f.host.paneTexts.count(0), 0u);

        ReadRequest request;
        request.settings = f.document.settings();
        const LoadResult back = loadPatternFromPath(f.path(name), request);
        ASSERT_TRUE(back.ok());
        const Extents shown = patternExtents(f.document.elements());
        const Extents exported = patternExtents(back.elements);
        EXPECT_NEAR(exported.maxX - exported.minX, shown.maxX - shown.minX, 2.0);
        EXPECT_NEAR(exported.maxY - exported.minY, shown.maxY - shown.minY, 2.0);
    }
}

// A curve at the end of the path keeps its shape on a machine save: a line from its end to the
// start column is appended instead, which the status bar names and an Undo takes back.
TEST(FilesSave, CurveAtTheEndKeepsItsShapeAndALineReachesTheColumn) {
    for (const char* name : {"curve.qui", "curve.pmd"}) {
        SCOPED_TRACE(name);
        FilesFixture f;
        f.host.strings[2101] = "Line to the start column appended: %1 -> %2";
        drawEndingOnATinyArc(f);
        f.host.fileAnswers.push_back(f.path(name));
        ASSERT_TRUE(f.view->files().onFileSaveAs());
        const char* aligned =
            "Line(0,0)(0,200) Line(0,200)(300,200) Arc(300,200)(301,201)(302,200) Line(302,200)(0,200)";
        EXPECT_EQ(describe(f.document.elements()), aligned);
        EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{0, 200}));
        ASSERT_EQ(f.host.paneTexts.count(0), 1u);
        EXPECT_EQ(f.host.paneTexts[0].rfind("Line to the start column appended: ", 0), 0u) << f.host.paneTexts[0];

        FilesFixture again;
        again.open(f.path(name));
        EXPECT_EQ(describe(again.document.elements()), aligned);

        f.view->onCommand(CommandId::EditUndo);
        EXPECT_EQ(describe(f.document.elements()),
                  "Line(0,0)(0,200) Line(0,200)(300,200) Arc(300,200)(301,201)(302,200) Line~(302,200)(0,200)");
    }
}

TEST(FilesSave, FailedSaveReportsAndKeepsTheWindowAsItWas) {
    FilesFixture f;
    const std::string bound = f.put("bound.qui", placementFile(0x00));
    f.open(bound);
    f.draw({line({400, 200}, {500, 300})});
    const std::string before = describe(f.document.elements());
    // A folder where the file should be: the rename over it fails.
    fs::create_directory(f.path("taken.qui"));
    f.host.fileAnswers.push_back(f.path("taken.qui"));
    EXPECT_FALSE(f.view->files().onFileSaveAs());
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_NE(f.host.messages[0].find("保存文件失败"), std::string::npos) << f.host.messages[0];
    EXPECT_TRUE(f.document.IsModified());
    EXPECT_EQ(f.view->files().state().filePath, bound);
    EXPECT_EQ(describe(f.document.elements()), before);
    EXPECT_EQ(f.host.captions.size(), 1u);
}

// Saved and opened again, each writable format gives back the pattern the window held.
TEST(FilesSave, OpenSaveReopenRoundTrips) {
    for (const char* name : {"round.qui", "ROUND.QUI", "round.pmd"}) {
        SCOPED_TRACE(name);
        FilesFixture f;
        // Drawn away from the origin (the writer moves it to the multi-needle origin) and
        // ending on its start column (so nothing is aligned).
        f.draw({line({64, 32}, {128, 32}),
                PatternElement::step(ElementKind::Step, {128, 32}, {128, 96}, 0xFF0000),
                PatternElement::curve(ElementKind::Arc, {128, 96}, {96, 128}, {64, 96}, 0x8000FF)});
        f.host.fileAnswers.push_back(f.path(name));
        ASSERT_TRUE(f.view->files().onFileSaveAs());
        const char* placed = "Line(0,0)(64,0) Step(64,0)(64,64) Arc(64,64)(32,96)(0,64)";
        EXPECT_EQ(describe(f.document.elements()), placed);
        EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{0, 0}));
        EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{0, 64}));
        EXPECT_FALSE(f.document.IsModified());
        EXPECT_EQ(f.view->files().state().hasFile, 1);
        EXPECT_EQ(f.view->files().state().filePath, f.path(name));
        EXPECT_EQ(f.host.captions.back(), fs::path(name).stem().string());
        EXPECT_EQ(f.host.recentFiles.back(), f.path(name));

        FilesFixture again;
        again.open(f.path(name));
        EXPECT_EQ(describe(again.document.elements()), placed);
        EXPECT_EQ(again.view->files().state().hasFile, 1);
    }
}

// The NC set goes beside the chosen name; the pattern is not written, moved or marked saved.
TEST(FilesSave, NcSetIsWrittenInTheChosenFolderAndLeavesTheWindowAlone) {
    FilesFixture f;
    const std::string bound = f.put("bound.qui", placementFile(0x00));
    f.open(bound);
    f.draw({line({400, 200}, {500, 300})});
    const std::string before = describe(f.document.elements());
    fs::create_directory(f.folder.path() / "controller");
    f.host.fileAnswers.push_back((f.folder.path() / "controller" / "DEMO.nc").string());
    EXPECT_TRUE(f.view->files().onFileSaveAs());
    EXPECT_EQ(entries(f.folder.path() / "controller"),
              (std::set<std::string>{"$DEMO.A1", "%DEMO.A1", "&DEMO.A1", "@DEMO.A1", "Para.nc", "Prog.nc"}));
    EXPECT_EQ(readBytes(f.folder.path() / "controller" / "Para.nc"), std::string("\x02\x00\x00\x00", 4));
    EXPECT_EQ(f.view->files().state().filePath, bound);
    EXPECT_TRUE(f.document.IsModified());
    EXPECT_EQ(describe(f.document.elements()), before);
}

// 3 m at a quarter millimetre is 12,000 units, 75,000 file units of 0.04 mm: too much for
// 2-byte coordinates.
TEST(FilesSave, PatternTooLargeForSmallDataIsOfferedFourByteCoordinates) {
    const struct {
        const char* name;
        std::optional<bool> answer; // nothing: dialog cancelled; else OK with 4-byte (true) or 2-byte data
        bool written;
        bool message;
    } cases[] = {
        {"4-byte data chosen", true, true, false},
        {"2-byte data kept", false, false, true},
        {"question cancelled", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilesFixture f;
        test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) { s.grid = GridSystem::Metric; });
        f.draw({line({0, 0}, {0, 12000})});
        f.host.dataWidthAnswers.push_back(c.answer);
        f.host.fileAnswers.push_back(f.path("large.qui"));
        EXPECT_EQ(f.view->files().onFileSaveAs(), c.written);
        EXPECT_EQ(f.host.dataWidthQuestions, 1);
        EXPECT_EQ(fs::exists(f.path("large.qui")), c.written);
        EXPECT_EQ(f.host.messages.size(), c.message ? 1u : 0u);
        EXPECT_EQ(f.document.IsModified(), !c.written);
        EXPECT_EQ(f.view->files().state().hasFile, c.written ? 1 : 0);
        EXPECT_EQ(f.view->GetDocument().settings().dataWidth, c.written ? 4 : 2);
        if (!c.written) continue;
        const std::string bytes = readBytes(f.path("large.qui"));
        ASSERT_GT(bytes.size(), 255u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[255]), 0xAB);

        OpenedOnFile again("copy.qui", bytes);
        EXPECT_EQ(describe(again.document.elements()), "Line(0,0)(0,12000)");
        EXPECT_EQ(again.view->GetDocument().settings().dataWidth, 4);
    }

    // A pattern that fits is written without the question.
    FilesFixture small;
    small.draw({line({0, 0}, {100, 0})});
    small.host.fileAnswers.push_back(small.path("small.qui"));
    EXPECT_TRUE(small.view->files().onFileSaveAs());
    EXPECT_EQ(small.host.dataWidthQuestions, 0);
}

TEST(FilesSave, SaveModifiedAsksOnlyForAModifiedPattern) {
    FilesFixture f;
    EXPECT_TRUE(f.view->saveModified());
    EXPECT_TRUE(f.host.messages.empty());

    const std::string bound = f.put("bound.qui", placementFile(0x00));
    f.open(bound);
    f.draw({line({400, 200}, {500, 300})});
    const struct {
        MessageAnswer answer;
        bool proceed;
        bool written;
    } cases[] = {
        {MessageAnswer::Cancel, false, false},
        {MessageAnswer::No, true, false},
        {MessageAnswer::Yes, true, true},
    };
    for (const auto& c : cases) {
        fs::remove(bound);
        f.document.SetModifiedFlag(true);
        f.host.messageAnswers.push_back(c.answer);
        EXPECT_EQ(f.view->saveModified(), c.proceed);
        EXPECT_EQ(fs::exists(bound), c.written);
        EXPECT_EQ(f.document.IsModified(), !c.written);
    }
}
