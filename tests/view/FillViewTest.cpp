// The fills in a pattern window: arming them, their parameters (from the dialog and from a
// file), and what the tools make of the two boundaries drawn while a fill is armed.
#include "DocumentEntries.h"
#include "ScriptedHost.h"
#include "RecordingDeviceContext.h"

#include "formats/PatternFileFixture.h"
#include "settings/ColourSettings.h"
#include "settings/TempFolder.h"
#include "view/CMyView.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace korva;
using namespace korva::test;

namespace {

constexpr CommandId CloseStitchCommand = CommandId::CloseStitch;
constexpr CommandId TatamiCommand = CommandId::Tatami;
constexpr CommandId ParametersCommand = CommandId::FillParameters;
constexpr CommandId CloseTatamiCommand = CommandId::CloseTatami;

// Segments and discs drawn on the window between paints.
class RecordingDC final : public StateKeepingDC {
  public:
    struct Log {
        std::vector<std::pair<Point, Point>> segments;
        std::vector<Pen> segmentPens;
        std::vector<RasterMode> segmentModes;
        std::vector<Rect> discs;
    };
    explicit RecordingDC(Log& log) : log_(log) {}

  private:
    void recordLine(Point from, Point to) override {
        log_.segments.push_back({from, to});
        log_.segmentPens.push_back(pen());
        log_.segmentModes.push_back(rasterMode());
    }
    void recordEllipse(const Rect& bounds) override { log_.discs.push_back(bounds); }

    Log& log_;
};

// The scripted window with the fill dialog answered from a script as well.
class FillHost : public ScriptedHost {
  public:
    std::deque<std::optional<FillParametersData>> fillAnswers; // nothing: Cancel
    std::vector<FillParametersData> fillRequests;
    std::vector<std::vector<DialogRange>> fillRanges;
    bool runFillParameters(FillParametersData& data, const std::vector<DialogRange>& ranges) override {
        fillRequests.push_back(data);
        fillRanges.push_back(ranges);
        if (fillAnswers.empty()) return false;
        const std::optional<FillParametersData> answer = fillAnswers.front();
        fillAnswers.pop_front();
        if (!answer) return false;
        data = *answer;
        return true;
    }
};

// A window on the scripted host, painted once (the clipping window of the drawing comes from
// a paint), multi-needle, with snapping off. The fills are armed with their commands and the
// boundaries drawn with the Line tool, whose clicks name them to the fill.
struct FillFixture {
    CMyDoc document;
    FillHost host;
    RecordingDC::Log drawn;
    std::unique_ptr<CMyView> view;

    explicit FillFixture(bool metric = false) {
        installDefaultColours(colours());
        view = std::make_unique<CMyView>(document, host, machineFamilyOf(2));
        view->onInitialUpdate();
        host.windowDCFactory = [this] { return std::make_unique<RecordingDC>(drawn); };
        RecordingDC::Log painted;
        RecordingDC paintDC(painted);
        view->OnDraw(paintDC);
        view->machine().setSnapToGrid(false);
        test::changeSettings(view->GetDocument(), [&](PatternSettings& s) { s.machineType = MachineType::MultiNeedle; s.grid = metric ? GridSystem::Metric : GridSystem::English; });
        host.clearRecords();
    }
    void command(CommandId id) { ASSERT_TRUE(view->onCommand(id)); }
    // Moves to each point and clicks there with the given tool (chosen when it is not in
    // force), as a user draws. The drawing log is cleared between the last move and its
    // click: it then holds what the commit drew and whatever a fill made by it drew after.
    void drawWith(CommandId tool, const std::vector<Point>& clicks) {
        if (!view->commandState(tool).value_or(ViewCommandState{}).checked) command(tool);
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            view->onMouseMove(clicks[i]);
            if (i + 1 == clicks.size()) drawn = {};
            view->onLeftButtonDown(clicks[i], KeyFlags{true});
            view->onLeftButtonUp(clicks[i], KeyFlags{});
        }
    }
    // A boundary line from a click of its own to a second click.
    void boundary(Point from, Point to) { drawWith(CommandId::Line, {from, to}); }
    std::int32_t counter() const { return document.elementCounter(); }
    std::vector<PatternElement> elements() const {
        std::vector<PatternElement> out;
        for (const Entry& entry : document.elements())
            if (const PatternElement* e = asElement(entry)) out.push_back(*e);
        return out;
    }
};

// "kind#id" per entry, for whole-list comparisons.
std::string describe(const ElementList& list) {
    std::string out;
    for (const Entry& entry : list) {
        if (!out.empty()) out += " ";
        const PatternElement* e = asElement(entry);
        if (!e) {
            out += "history";
            continue;
        }
        out += std::string(kindName(e->kind)) + "#" + std::to_string(e->id);
    }
    return out;
}

} // namespace


TEST(FillCommands, ArmToggleAndSwitch) {
    struct Step {
        CommandId command;
        FillKind kind; // fillKind and fillStage after the command
        std::int32_t stage;
    };
    struct Case {
        const char* what;
        bool firstBoundaryDrawn; // a boundary is drawn before the last command
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"arm close stitch", false, {{CloseStitchCommand, FillKind::CloseStitch, 1}}},
        {"the same fill again takes it back",
         false,
         {{TatamiCommand, FillKind::Tatami, 1}, {TatamiCommand, FillKind::None, 0}}},
        {"also after its first boundary",
         true,
         {{CloseTatamiCommand, FillKind::CloseTatami, 1}, {CloseTatamiCommand, FillKind::None, 0}}},
        {"another fill starts afresh",
         true,
         {{CloseStitchCommand, FillKind::CloseStitch, 1}, {TatamiCommand, FillKind::Tatami, 1}}},
        {"taken back, then armed again",
         false,
         {{CloseStitchCommand, FillKind::CloseStitch, 1},
          {CloseStitchCommand, FillKind::None, 0},
          {CloseStitchCommand, FillKind::CloseStitch, 1}}},
    };
    for (const Case& c : cases) {
        FillFixture f;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            if (c.firstBoundaryDrawn && i + 1 == c.steps.size()) {
                f.boundary({0, 0}, {40, 0});
                ASSERT_EQ(f.view->tools().state().fillStage, 2) << c.what;
            }
            EXPECT_TRUE(f.view->onCommand(c.steps[i].command)) << c.what;
            EXPECT_EQ(f.view->tools().state().fillKind, c.steps[i].kind) << c.what << ", command " << i;
            EXPECT_EQ(f.view->tools().state().fillStage, c.steps[i].stage) << c.what << ", command " << i;
        }
    }
}

TEST(FillCommands, CheckedWhileTheirFillIsArmed) {
    FillFixture f;
    const CommandId fills[] = {CloseStitchCommand, TatamiCommand, CloseTatamiCommand};
    f.view->onCommand(TatamiCommand);
    for (CommandId command : fills) {
        const std::optional<ViewCommandState> state = f.view->commandState(command);
        ASSERT_TRUE(state) << static_cast<int>(command);
        EXPECT_TRUE(state->enabled);
        EXPECT_EQ(state->checked, command == TatamiCommand) << static_cast<int>(command);
    }
    // Still armed while its first boundary is drawn; no longer once the fill is made.
    f.boundary({0, 0}, {8, 0});
    EXPECT_TRUE(f.view->commandState(TatamiCommand)->checked);
    f.boundary({0, 8}, {8, 8});
    ASSERT_EQ(f.elements().front().kind, ElementKind::Tatami);
    EXPECT_FALSE(f.view->commandState(TatamiCommand)->checked);
    const std::optional<ViewCommandState> parameters = f.view->commandState(ParametersCommand);
    ASSERT_TRUE(parameters);
    EXPECT_TRUE(parameters->enabled);
    EXPECT_FALSE(parameters->checked);
}

TEST(FillParametersCommand, OpensWithTheViewsValuesAndTakesOnlyAcceptedOnes) {
    struct Case {
        const char* what;
        double density, stitchStep; // the view's before
        std::optional<FillParametersData> answer;
        int shownDensity;
        double densityAfter, stitchStepAfter;
    };
    const Case cases[] = {
        {"OK unchanged keeps 2.5", 4.0, 2.5, FillParametersData{4, 2.5}, 4, 4.0, 2.5},
        {"OK with new values", 4.0, 4.0, FillParametersData{64, 6.0}, 4, 64.0, 6.0},
        {"the lower limits", 4.0, 4.0, FillParametersData{1, 2.0}, 4, 1.0, 2.0},
        {"Cancel changes nothing", 9.0, 3.0, std::nullopt, 9, 9.0, 3.0},
        {"the density is shown truncated", 7.9, 3.0, std::nullopt, 7, 7.9, 3.0},
        {"a density outside the range is not taken", 4.0, 4.0, FillParametersData{65, 4.0}, 4, 4.0, 4.0},
        {"nor a stitch step", 4.0, 4.0, FillParametersData{8, 6.1}, 4, 4.0, 4.0},
    };
    for (const Case& c : cases) {
        FillFixture f;
        test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) { s.fillDensity = c.density; s.fillStitchStep = c.stitchStep; });
        f.host.fillAnswers.push_back(c.answer);
        EXPECT_TRUE(f.view->onCommand(ParametersCommand)) << c.what;
        ASSERT_EQ(f.host.fillRequests.size(), 1u) << c.what;
        EXPECT_EQ(f.host.fillRequests[0].density, c.shownDensity) << c.what;
        EXPECT_EQ(f.host.fillRequests[0].stitchStep, c.stitchStep) << c.what;
        EXPECT_EQ(f.view->GetDocument().settings().fillDensity, c.densityAfter) << c.what;
        EXPECT_EQ(f.view->GetDocument().settings().fillStitchStep, c.stitchStepAfter) << c.what;
        // The dialog checks the density as a whole number from 1 to 64 and the step from 2 to 6.
        const std::vector<DialogRange>& ranges = f.host.fillRanges[0];
        ASSERT_EQ(ranges.size(), 2u);
        EXPECT_EQ(ranges[0].controlId, 1140);
        EXPECT_EQ(ranges[0].minimum, 1.0);
        EXPECT_EQ(ranges[0].maximum, 64.0);
        EXPECT_TRUE(ranges[0].integer);
        EXPECT_EQ(ranges[1].controlId, 1141);
        EXPECT_EQ(ranges[1].minimum, 2.0);
        EXPECT_EQ(ranges[1].maximum, 6.0);
        EXPECT_FALSE(ranges[1].integer);
    }
}

TEST(FillParametersFromFile, OnlyValuesTheDialogWouldAcceptAreInstalled) {
    using korva::testing::Bytes;
    using korva::testing::Header;
    struct Case {
        std::uint8_t stepByte, density;
        double stitchStepAfter, densityAfter;
    };
    // The window had 3.5 and 7 before; the file's fill record carries the step in tenths.
    const Case cases[] = {{20, 1, 2.0, 1.0},  {60, 64, 6.0, 64.0}, {19, 0, 3.5, 7.0},
                          {61, 65, 3.5, 7.0}, {25, 200, 2.5, 7.0}, {255, 32, 3.5, 32.0}};
    korva::testing::TempFolder folder;
    for (const Case& c : cases) {
        // A close-stitch record with no boundary values worth reading and no points.
        const std::string bytes =
            Header().bytes() +
            Bytes().u16(6).u16(0).u8(c.stepByte).u8(c.density).repeat(24, 0).u16(0xFFFF).data;
        const std::string path = (folder / "fill.qui").string();
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        FillFixture f;
        test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) { s.fillDensity = 7.0; s.fillStitchStep = 3.5; });
        // Open: the parameters dialog, then the file.
        f.host.patternParameterAnswers.push_back(PatternParameters{0, 0});
        f.host.fileAnswers.push_back(path);
        f.view->files().onFileOpen();
        ASSERT_TRUE(f.host.messages.empty()) << f.host.messages.front();
        ASSERT_EQ(f.view->files().state().filePath, path);
        EXPECT_DOUBLE_EQ(f.view->GetDocument().settings().fillStitchStep, c.stitchStepAfter) << int(c.stepByte);
        EXPECT_DOUBLE_EQ(f.view->GetDocument().settings().fillDensity, c.densityAfter) << int(c.density);
    }
}

TEST(GenerateFill, CloseStitchBetweenTwoParallelLines) {
    // Two lines 10 apart and 40 long at density 4 (multi-needle, English): ten intervals.
    FillFixture f;
    f.command(CloseStitchCommand);
    const std::int32_t a = f.counter() + 1;
    const std::int32_t b = a + 1;
    f.boundary({100, 100}, {140, 100});
    f.boundary({100, 110}, {140, 110});

    const std::vector<PatternElement> elements = f.elements();
    ASSERT_EQ(elements.size(), 22u);
    const PatternElement& fill = elements[0];
    EXPECT_EQ(fill.kind, ElementKind::CloseStitch);
    EXPECT_EQ(fill.state, ElementState::Normal);
    EXPECT_EQ(fill.id, b + 1);
    EXPECT_EQ(fill.fill().pointCount, 10);
    EXPECT_EQ(fill.fill().density, 4.0);
    EXPECT_EQ(fill.fill().stitchStep, 4.0);
    EXPECT_EQ(fill.fill().boundaryA, (std::array<std::int32_t, 6>{100, 100, 140, 100, 0x7FFF, 0x7FFF}));
    EXPECT_EQ(fill.fill().boundaryB, (std::array<std::int32_t, 6>{100, 110, 140, 110, 0x7FFF, 0x7FFF}));
    // A_i = (100 + 4i, 100), B_i = (100 + 4i, 110): rung, diagonal, rung ...
    for (int i = 0; i <= 10; ++i) {
        const PatternElement& rung = elements[static_cast<std::size_t>(1 + 2 * i)];
        EXPECT_EQ(rung.points[0], (Point{100 + 4 * i, 100})) << i;
        EXPECT_EQ(rung.points[1], (Point{100 + 4 * i, 110})) << i;
        if (i == 10) break;
        const PatternElement& diagonal = elements[static_cast<std::size_t>(2 + 2 * i)];
        EXPECT_EQ(diagonal.points[0], (Point{100 + 4 * i, 110})) << i;
        EXPECT_EQ(diagonal.points[1], (Point{104 + 4 * i, 100})) << i;
    }
    // The stitches are Lines in the line colour with the Line tool's pen.
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const PatternElement& stitch = elements[i];
        EXPECT_EQ(stitch.kind, ElementKind::Line);
        EXPECT_EQ(stitch.state, ElementState::Normal);
        EXPECT_EQ(stitch.id, b + 1 + static_cast<std::int32_t>(i));
        EXPECT_EQ(stitch.colour, colours().Crline);
        EXPECT_EQ(stitch.penStyle, static_cast<std::int32_t>(PenStyle::Solid));
        EXPECT_EQ(stitch.penWidth, 0);
    }
    EXPECT_EQ(f.view->GetDocument().elementCounter(), b + 22);
    EXPECT_EQ(f.view->tools().state().fillKind, FillKind::None);
    EXPECT_TRUE(f.host.messages.empty());
    // The fill was the first entry: the pattern starts at A_0, and goes on from B_10.
    EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{100, 100}));
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{140, 110}));

    // The second boundary is drawn with its end disc; then each stitch once with the tool pen
    // in copy mode, with a disc at its end and one at the start of the pattern.
    ASSERT_EQ(f.drawn.segments.size(), 1u + 21u);
    EXPECT_EQ(f.drawn.segments[0], (std::pair<Point, Point>{{100, 110}, {140, 110}}));
    EXPECT_EQ(f.drawn.segments[1], (std::pair<Point, Point>{{100, 100}, {100, 110}}));
    EXPECT_EQ(f.drawn.segments[2], (std::pair<Point, Point>{{100, 110}, {104, 100}}));
    for (std::size_t i = 1; i < f.drawn.segments.size(); ++i) {
        EXPECT_EQ(f.drawn.segmentModes[i], RasterMode::Copy);
        EXPECT_EQ(f.drawn.segmentPens[i].colour, colours().Crline);
        EXPECT_EQ(f.drawn.segmentPens[i].style, PenStyle::Solid);
    }
    EXPECT_EQ(f.drawn.discs.size(), 1u + 22u);
    EXPECT_EQ(f.drawn.discs[1], (Rect{98, 98, 102, 102}));
}

TEST(GenerateFill, OddTatamiGoesOnFromTheEndOfA) {
    FillFixture f;
    f.view->zoom().setZoom(2.0f, 2.0f);
    f.command(TatamiCommand);
    f.boundary({0, 0}, {24, 0});   // (0, 0) to (12, 0) in the pattern
    f.boundary({0, 20}, {24, 20}); // (0, 10) to (12, 10)
    // n = 3: ... B2B3 B3A3; the path goes on from A_3 in view coordinates.
    const std::vector<PatternElement> elements = f.elements();
    ASSERT_EQ(elements.size(), 8u);
    EXPECT_EQ(elements.front().kind, ElementKind::Tatami);
    EXPECT_EQ(elements.back().points[1], (Point{12, 0}));
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{24, 0}));
    EXPECT_EQ(f.view->tools().state().clickX[0], 24.0);
    EXPECT_EQ(f.view->tools().state().bandPoint, (Point{24, 0}));
}

TEST(GenerateFill, CloseStitchOverNineMillimetresLeavesTheBoundaries) {
    // Multi-needle Metric, 1/4 mm units: lines 32 units (8 mm) apart at density 64. The first
    // rung passes; the first diagonal, about 17.9 mm, does not.
    FillFixture f(true);
    test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) { s.fillDensity = 64.0; });
    f.command(CloseStitchCommand);
    f.boundary({0, 0}, {128, 0});
    f.boundary({0, 32}, {128, 32});
    EXPECT_EQ(describe(f.document.elements()), "Line#1 Line#2");
    EXPECT_EQ(f.view->GetDocument().elementCounter(), 2);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0], "挨针针距大于9mm");
    EXPECT_EQ(f.host.messageButtons[0], MessageButtons::Ok);
    // Nothing drawn after the second boundary itself.
    EXPECT_EQ(f.drawn.segments.size(), 1u);
    EXPECT_EQ(f.view->tools().state().fillKind, FillKind::None);
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{128, 32}));

    // Close tatami has no limit. Its first boundary goes on from the end of the path.
    f.command(CloseTatamiCommand);
    f.drawWith(CommandId::Line, {{256, 32}});
    f.boundary({128, 64}, {256, 64});
    EXPECT_EQ(f.elements().size(), 2u + 1u + 5u);
    EXPECT_EQ(f.elements()[2].kind, ElementKind::CloseTatami);
    EXPECT_EQ(f.host.messages.size(), 1u);
}

TEST(GenerateFill, DisarmsAndKeepsEverythingWhenTheBoundariesAreNotTheTail) {
    struct Case {
        const char* what;
        void (*between)(FillFixture&); // what happens after the first boundary
        const char* after;             // the list when the second boundary is drawn
    };
    const Case cases[] = {
        {"a move recorded between the boundaries",
         [](FillFixture& f) { putEntry(f.document, HistoryRecord{}); }, "Line#1 history Line#2"},
        {"the first boundary taken out and replaced by another element",
         [](FillFixture& f) {
             ElementList list = f.document.elements();
             list.pop_back();
             PatternElement other = PatternElement::line({0, 0}, {40, 0}, 0);
             other.id = f.document.elementCounter() + 1;
             list.push_back(other);
             f.document.replaceAll(std::move(list), other.id);
         },
         "Line#2 Line#3"},
        {"the fill taken back", [](FillFixture& f) { f.command(CloseStitchCommand); }, "Line#1 Line#2"},
    };
    for (const Case& c : cases) {
        FillFixture f;
        f.command(CloseStitchCommand);
        f.boundary({0, 0}, {40, 0});
        c.between(f);
        f.boundary({0, 10}, {40, 10});
        EXPECT_EQ(describe(f.document.elements()), c.after) << c.what;
        EXPECT_EQ(f.view->tools().state().fillKind, FillKind::None) << c.what;
        EXPECT_EQ(f.view->tools().state().fillStage, 0) << c.what;
        EXPECT_TRUE(f.host.messages.empty()) << c.what;
    }
}

TEST(GenerateFill, OnlyLinesAndArcsAreBoundaries) {
    struct Case {
        CommandId tool;
        std::vector<Point> clicks;
        ElementKind kind; // of the second boundary
        bool filled;
    };
    const Case cases[] = {
        {CommandId::Line, {{0, 10}, {40, 10}}, ElementKind::Line, true},
        {CommandId::Arc, {{0, 10}, {20, 30}, {40, 10}}, ElementKind::Arc, true},
        {CommandId::Step, {{0, 10}, {40, 10}}, ElementKind::Step, false},
        {CommandId::CStep, {{0, 10}, {40, 10}}, ElementKind::CStep, false},
    };
    for (const Case& c : cases) {
        FillFixture f;
        f.command(CloseTatamiCommand);
        f.boundary({0, 0}, {40, 0});
        f.drawWith(c.tool, c.clicks);
        const std::vector<PatternElement> elements = f.elements();
        ASSERT_FALSE(elements.empty());
        if (c.filled) {
            EXPECT_EQ(elements[0].kind, ElementKind::CloseTatami) << int(c.kind);
        } else {
            ASSERT_EQ(elements.size(), 2u) << int(c.kind);
            EXPECT_EQ(elements[0].kind, ElementKind::Line);
            EXPECT_EQ(elements[1].kind, c.kind);
        }
        EXPECT_EQ(f.view->tools().state().fillKind, FillKind::None) << int(c.kind);
    }
}

TEST(GenerateFill, TheShorterBoundaryGivesTheCount) {
    // One interval against a line of 8: the smaller count, 1, makes two rungs and a diagonal.
    FillFixture f;
    f.command(CloseTatamiCommand);
    f.boundary({20, 50}, {24, 50});
    f.boundary({0, 0}, {32, 0});
    const std::vector<PatternElement> elements = f.elements();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].fill().pointCount, 1);
    EXPECT_EQ(elements[1].points, (std::array<Point, 3>{Point{20, 50}, Point{0, 0}, Point{}}));
    EXPECT_EQ(elements[2].points, (std::array<Point, 3>{Point{0, 0}, Point{24, 50}, Point{}}));
    EXPECT_EQ(elements[3].points, (std::array<Point, 3>{Point{24, 50}, Point{32, 0}, Point{}}));
}

TEST(GenerateFill, FillAfterOtherElementsKeepsTheStartPoint) {
    FillFixture f;
    PatternElement first = PatternElement::line({-50, -50}, {0, 0}, 0);
    first.id = 1;
    putEntry(f.document, first);
    f.view->pathEnds().setStartPoint({-50, -50});
    f.command(TatamiCommand);
    f.boundary({0, 0}, {8, 0});
    f.boundary({0, 8}, {8, 8});
    EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{-50, -50}));
    EXPECT_EQ(f.elements().size(), 1u + 1u + 5u);
    // Only the end of the second boundary and the stitch ends carry discs: no stitch starts
    // at the start of the pattern.
    EXPECT_EQ(f.drawn.discs.size(), 1u + 5u);
}

TEST(GenerateFill, StitchesAfterAnUndoLeaveNothingUndone) {
    // An Undo left an element to redo: drawing the boundaries discards it, and the stitches
    // are appended with the next ids and the tool's pen.
    FillFixture f;
    PatternElement undone = PatternElement::line({0, 0}, {5, 5}, 0);
    undone.id = 1;
    undone.state = ElementState::Undone;
    putEntry(f.document, undone);
    f.view->GetDocument().setUndoPending(true);
    f.command(TatamiCommand);
    f.boundary({0, 0}, {8, 0});
    f.boundary({0, 8}, {8, 8});
    const std::vector<PatternElement> elements = f.elements();
    ASSERT_EQ(elements.size(), 1u + 5u);
    EXPECT_EQ(elements[0].kind, ElementKind::Tatami);
    EXPECT_EQ(elements[0].id, 4);
    for (std::size_t i = 1; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].kind, ElementKind::Line);
        EXPECT_EQ(elements[i].state, ElementState::Normal);
        EXPECT_EQ(elements[i].id, 4 + static_cast<std::int32_t>(i));
        EXPECT_EQ(elements[i].penStyle, static_cast<std::int32_t>(PenStyle::Solid));
        EXPECT_EQ(elements[i].penWidth, 0);
    }
    EXPECT_EQ(elements[1].points[0], (Point{0, 0}));
    EXPECT_EQ(elements[1].points[1], (Point{0, 8}));
    EXPECT_FALSE(f.view->GetDocument().undoPending());
}

TEST(GenerateFill, DrawnWithTheLineTool) {
    // Arm, draw two lines with the mouse, and carry on drawing: the tools name both
    // boundaries, the second commit makes the fill, and the path goes on from its end.
    FillFixture f;
    f.command(CloseStitchCommand);
    f.command(CommandId::Line);
    for (Point click : {Point{100, 100}, Point{140, 100}, Point{100, 110}, Point{140, 110}, Point{200, 110}})
        f.view->onLeftButtonDown(click, {});

    const std::vector<PatternElement> elements = f.elements();
    ASSERT_EQ(elements.size(), 1u + 21u + 1u);
    EXPECT_EQ(elements[0].kind, ElementKind::CloseStitch);
    EXPECT_EQ(elements[0].fill().boundaryA, (std::array<std::int32_t, 6>{100, 100, 140, 100, 0x7FFF, 0x7FFF}));
    EXPECT_EQ(elements[0].fill().boundaryB, (std::array<std::int32_t, 6>{100, 110, 140, 110, 0x7FFF, 0x7FFF}));
    EXPECT_EQ(elements[21].points[1], (Point{140, 110}));
    EXPECT_EQ(elements[22].points[0], (Point{140, 110}));
    EXPECT_EQ(elements[22].points[1], (Point{200, 110}));
    EXPECT_EQ(f.view->tools().state().fillKind, FillKind::None);
    EXPECT_EQ(f.view->tools().state().fillStage, 0);
}
