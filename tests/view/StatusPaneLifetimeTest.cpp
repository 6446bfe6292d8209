// A status text belongs to the state that set it and goes with it: a tool's prompt with the
// tool, a message with the operation or the pattern it spoke of, the coordinates with the
// machine and grid they were measured in.
#include "DocumentEntries.h"
#include "ToolsTestFixture.h"

#include "context/StatusTexts.h"
#include "machine/PublishBarState.h"
#include "storage/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

using namespace korva;
using namespace korva::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* Ready = "Ready";

struct PanesFixture : ToolsFixture {
    fs::path folder = fs::temp_directory_path() / ("korva-panes-" + std::to_string(std::random_device{}()));
    PanesFixture() {
        host.strings[57345] = Ready;
        fs::create_directories(folder);
    }
    ~PanesFixture() { fs::remove_all(folder); }
    std::string file(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        EXPECT_FALSE(writeFileAtomically(path, bytes));
        return path.string();
    }
    void open(const std::string& path, int machine, int grid) {
        host.patternParameterAnswers.push_back(PatternParameters{machine, grid});
        host.fileAnswers.push_back(path);
        view->files().onFileOpen();
    }
};

// One LINE from (10, 20) to (110, 20).
const char* DxfLine = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n10\n20\n20\n11\n110\n21\n20\n0\nENDSEC\n0\nEOF\n";

} // namespace

// However the tool is left: choosing Select, the right button that ends it, Escape; the mouse
// does not move after, so nothing else restates the pane.
TEST(StatusPanes, AToolsPromptGoesWithTheTool) {
    const std::vector<std::pair<const char*, std::function<void(PanesFixture&)>>> waysOut = {
        {"Select", [](PanesFixture& f) { f.tool(CommandId::Select); }},
        {"right button", [](PanesFixture& f) { f.rightClick({200, 100}); }},
        {"Escape", [](PanesFixture& f) { f.view->onKeyDown(0x1B, KeyFlags{}); }},
    };
    for (const auto& [name, leave] : waysOut) {
        SCOPED_TRACE(name);
        PanesFixture f;
        f.tool(CommandId::Line);
        f.move({100, 100});
        f.click({100, 100});
        f.move({200, 100});
        ASSERT_EQ(f.host.paneTexts[StatusPane::promptPane], "Second Point");
        leave(f);
        ASSERT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
        EXPECT_EQ(f.host.paneTexts[StatusPane::promptPane], "Keyboard");
    }
}

TEST(StatusPanes, MessagesEndWithTheOperationOrThePatternTheySpokeOf) {
    PanesFixture f;
    f.tool(CommandId::Line);
    f.draw({{0, 0}, {0, 64}, {300, 64}});
    f.tool(CommandId::Select);
    // Paste is done when the command returns: nothing is left to drag.
    f.tool(CommandId::EditSelectAll);
    f.tool(CommandId::EditCopy);
    f.tool(CommandId::EditPaste);
    EXPECT_EQ(f.host.paneTexts[0], Ready);

    // A save that moved the path's end says so, until another pattern is opened.
    f.host.strings[2100] = "Path end moved to the start column: %1 -> %2";
    f.host.fileAnswers.push_back((f.folder / "moved.qui").string());
    ASSERT_TRUE(f.view->files().onFileSaveAs());
    ASSERT_NE(f.host.paneTexts[0], Ready);
    f.open(f.file("next.dxf", DxfLine), 0, 0);
    EXPECT_EQ(f.host.paneTexts[0], Ready);
}

// Opened with another machine chosen, the window measures the mouse in the new setting at
// once, and the precision follows the machine before the first paint.
TEST(StatusPanes, CoordinatesAndPrecisionFollowTheMachineAnOpenChose) {
    PanesFixture f; // multi-needle, inches
    const Point mouse{120, 80};
    f.move(mouse);
    const std::string before = f.host.paneTexts[StatusPane::coordinatePane];
    f.open(f.file("drawing.dxf", DxfLine), 1, 1); // single-head, millimetres
    const PatternSettings& settings = f.document.settings();
    ASSERT_EQ(settings.machineType, MachineType::SingleHead);
    EXPECT_EQ(settings.precisionSetting, Precision::Coarse);
    EXPECT_EQ(f.host.bar[BarCombo::Precision], precisionIndexFor(MachineFamily::All, Precision::Coarse));
    const Point view = f.view->clientToView(mouse);
    const std::string after = coordinateText(settings.machineType, settings.grid, view, 1.0f, 1.0f);
    EXPECT_NE(after, before);
    EXPECT_EQ(f.host.paneTexts[StatusPane::coordinatePane], after);
}
