// The fills in a pattern window: arming them, their parameters dialog, and what the
// generator does to the element list when the second boundary has been committed.
#include "view/ScriptedHost.h"
#include "RecordingDeviceContext.h"

#include "formats/PatternFile.h"
#include "formats/PatternFileFixture.h"
#include "generators/FillGeometry.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace korva;
using namespace korva::test;

namespace {

// Command ids that the view's onCommand dispatches on. In the arming table below,
// CloseStitchCommand arms fill kind 6, TatamiCommand kind 7 and CloseTatamiCommand kind 8.
// ParametersCommand opens the fill dialog instead.
constexpr int CloseStitchCommand = 32941;
constexpr int TatamiCommand = 32944;
constexpr int ParametersCommand = 32945;
constexpr int CloseTatamiCommand = 32949;

// Segments and discs drawn on the window between paints.
class RecordingDC final : public StateKeepingDC {
  public:
    // The first three vectors grow together, one entry each per recordLine call, so index i in all
    // three describes the same drawn segment. discs grows on its own, one entry per ellipse.
    struct Log {
        std::vector<std::pair<Point, Point>> segments;
        std::vector<Pen> segmentPens;
        std::vector<RasterMode> segmentModes;
        std::vector<Rect> discs;
    };
    // Holds the log by reference, so segments drawn through every window DC the view asks the
    // factory for land in the fixture's one log.
    explicit RecordingDC(Log& log) : log_(log) {}

  private:
    // Reads the pen and raster mode that StateKeepingDC holds at the moment of drawing. Tests can
    // then check, per segment, that the tool pen and copy mode were in force.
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
    // The queue of scripted dialog results, consumed front first. An empty optional answers
    // Cancel, and so does an empty queue.
    std::deque<std::optional<FillParametersData>> fillAnswers; // nothing: Cancel
    std::vector<FillParametersData> fillRequests;
    std::vector<std::vector<DialogRange>> fillRanges;
    // Records what the view passed before answering, so tests see the shown values even when the
    // answer is Cancel. Only an accepted answer overwrites data and returns true.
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

struct FillFixture {
    CMyDoc document;
    FillHost host;
    RecordingDC::Log drawn;
    std::unique_ptr<CMyView> view;

    // Colours are installed first because commitLine reads colours().CrArc. The DC factory lambda
    // captures this, so a copy of the fixture would still log into the original's drawn. metric
    // switches the grid, which the nine-millimetre test relies on for 0.25 mm per unit.
    explicit FillFixture(bool metric = false) {
        installDefaultColours(colours());
        host.windowDCFactory = [this] { return std::make_unique<RecordingDC>(drawn); };
        view = std::make_unique<CMyView>(document, host, 2, 1);
        view->machineType = MachineType::MultiNeedle;
        view->gridEnglish = !metric;
        view->gridMetric = metric;
        view->clientRect = {0, 0, 800, 600};
    }
    // As the drawing tools commit a boundary while a fill is armed: the next id, appended,
    // and named to the fill.
    std::int32_t commitBoundary(PatternElement element) {
        // Mirrors what a drawing tool does on commit: mark the element Normal, take the next id
        // from the view's counter, append it, then tell the view this id is a fill boundary.
        element.state = ElementState::Normal;
        element.id = ++view->elementCounter;
        document.elementList.push_back(element);
        view->noteFillBoundary(element.id);
        return element.id;
    }
    std::int32_t commitLine(Point from, Point to) {
        return commitBoundary(PatternElement::line(from, to, colours().CrArc, 0, 1));
    }
    // Keeps only PatternElement entries and drops history records, so indices in the tests count
    // elements alone.
    std::vector<PatternElement> elements() const {
        std::vector<PatternElement> out;
        for (const Entry& entry : document.elementList)
            if (const PatternElement* e = asElement(entry)) out.push_back(*e);
        return out;
    }
};

// "kind(x,y)-(x,y)" per entry, for whole-list comparisons.
std::string describe(const ElementList& list) {
    // Writes the kind name and id of each entry, or "history" for an entry that is not an element.
    // Comparing two of these strings shows whether generateFill touched the list at all.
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
        int command;
        std::uint8_t kind; // fillKind and fillStage after the command
        std::int32_t stage;
    };
    struct Case {
        const char* what;
        bool firstBoundaryDrawn; // the tools have moved the stage on before the last command
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"arm close stitch", false, {{CloseStitchCommand, 6, 1}}},
        {"the same fill again takes it back", false, {{TatamiCommand, 7, 1}, {TatamiCommand, 0, 0}}},
        {"also after its first boundary", true, {{CloseTatamiCommand, 8, 1}, {CloseTatamiCommand, 0, 0}}},
        {"another fill starts afresh", true, {{CloseStitchCommand, 6, 1}, {TatamiCommand, 7, 1}}},
        {"taken back, then armed again",
         false,
         {{CloseStitchCommand, 6, 1}, {CloseStitchCommand, 0, 0}, {CloseStitchCommand, 6, 1}}},
    };
    for (const Case& c : cases) {
        FillFixture f;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Stage 2 stands in for the tools having taken the first boundary before the last
            // command. Repeating the same command must still disarm, and switching to another fill
            // must drop back to stage 1.
            if (c.firstBoundaryDrawn && i + 1 == c.steps.size()) f.view->fillStage = 2;
            EXPECT_TRUE(f.view->onCommand(c.steps[i].command)) << c.what;
            EXPECT_EQ(f.view->fillKind, c.steps[i].kind) << c.what << ", command " << i;
            EXPECT_EQ(f.view->fillStage, c.steps[i].stage) << c.what << ", command " << i;
        }
    }
}

TEST(FillCommands, CheckedWhileTheirFillIsArmed) {
    FillFixture f;
    const int fills[] = {CloseStitchCommand, TatamiCommand, CloseTatamiCommand};
    f.view->onCommand(TatamiCommand);
    for (int command : fills) {
        const std::optional<ViewCommandState> state = f.view->commandState(command);
        ASSERT_TRUE(state) << command;
        EXPECT_TRUE(state->enabled);
        EXPECT_EQ(state->checked, command == TatamiCommand) << command;
    }
    // A fill kind left behind with no stage is not armed.
    f.view->fillStage = 0;
    // With the stage at 0, the same fillKind no longer reports checked, so the check mark depends
    // on the stage as well as the kind.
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
    // The dialog is shown the density truncated to a whole number, so 7.9 appears as 7. A density
    // of 65 lies outside 1..64 and a step of 6.1 lies above 6, so each rejected answer leaves both
    // view values as they were.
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
        f.view->fillDensity = c.density;
        f.view->fillStitchStep = c.stitchStep;
        f.host.fillAnswers.push_back(c.answer);
        EXPECT_TRUE(f.view->onCommand(ParametersCommand)) << c.what;
        // Each command asks the host once. The request carries the truncated density but the
        // stitch step unchanged.
        ASSERT_EQ(f.host.fillRequests.size(), 1u) << c.what;
        EXPECT_EQ(f.host.fillRequests[0].density, c.shownDensity) << c.what;
        EXPECT_EQ(f.host.fillRequests[0].stitchStep, c.stitchStep) << c.what;
        EXPECT_EQ(f.view->fillDensity, c.densityAfter) << c.what;
        EXPECT_EQ(f.view->fillStitchStep, c.stitchStepAfter) << c.what;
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
    for (const Case& c : cases) {
        // A close-stitch record with no boundary values worth reading and no points.
        const std::string file =
            Header().bytes() +
            Bytes().u16(6).u16(0).u8(c.stepByte).u8(c.density).repeat(24, 0).u16(0xFFFF).data;
        FillFixture f;
        f.view->fillDensity = 7.0;
        f.view->fillStitchStep = 3.5;
        ReadRequest request;
        // The request starts from the view's own settings. The expected values show that a
        // rejected file field leaves the earlier 3.5 or 7 in place after takePatternSettings.
        request.settings = f.view->patternSettings();
        const LoadResult loaded = readPatternFile(file, request);
        ASSERT_TRUE(loaded.ok());
        f.view->takePatternSettings(loaded.settings);
        EXPECT_DOUBLE_EQ(f.view->fillStitchStep, c.stitchStepAfter) << int(c.stepByte);
        EXPECT_DOUBLE_EQ(f.view->fillDensity, c.densityAfter) << int(c.density);
    }
}

TEST(GenerateFill, CloseStitchBetweenTwoParallelLines) {
    // Two lines 10 apart and 40 long at density 4 (multi-needle, English): ten intervals.
    FillFixture f;
    f.view->onCommand(CloseStitchCommand);
    f.view->drawColour = 0x123456;
    f.view->drawPenStyle = 0;
    f.view->drawPenWidth = 0;
    const std::int32_t a = f.commitLine({100, 100}, {140, 100});
    const std::int32_t b = f.commitLine({100, 110}, {140, 110});
    f.view->generateFill();

    const std::vector<PatternElement> elements = f.elements();
    // At density 4, 40 units give 10 intervals, so there are 11 rung ends per side. That makes 11
    // rungs plus 10 diagonals, 21 Line elements, plus the fill element: 22. The two boundary lines
    // are no longer in the list.
    ASSERT_EQ(elements.size(), 22u);
    const PatternElement& fill = elements[0];
    EXPECT_EQ(fill.kind, ElementKind::CloseStitch);
    EXPECT_EQ(fill.state, 1);
    // The fill takes the id after the second boundary, and the stitches follow it as b + 2 to b +
    // 22. elementCounter ends at b + 22.
    EXPECT_EQ(fill.id, b + 1);
    EXPECT_EQ(fill.pointCount, 10);
    EXPECT_EQ(fill.density, 4.0);
    EXPECT_EQ(fill.stitchStep, 4.0);
    // The boundaries are kept in the fill in the fillBoundaryRecord form, where a straight line
    // pads its last pair with 0x7FFF.
    EXPECT_EQ(fill.boundaryA, (std::array<std::int32_t, 6>{100, 100, 140, 100, 0x7FFF, 0x7FFF}));
    EXPECT_EQ(fill.boundaryB, (std::array<std::int32_t, 6>{100, 110, 140, 110, 0x7FFF, 0x7FFF}));
    (void)a;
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
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const PatternElement& stitch = elements[i];
        EXPECT_EQ(stitch.kind, ElementKind::Line);
        EXPECT_EQ(stitch.state, 1);
        EXPECT_EQ(stitch.id, b + 1 + static_cast<std::int32_t>(i));
        // Stitches are stored in colours().Crline, whatever drawColour is. The 0x123456 draw
        // colour shows up only in the pen used for the on-screen segments.
        EXPECT_EQ(stitch.colour, colours().Crline);
        EXPECT_EQ(stitch.penStyle, 0);
        EXPECT_EQ(stitch.penWidth, 0);
    }
    EXPECT_EQ(f.view->elementCounter, b + 22);
    EXPECT_EQ(f.view->fillKind, 0);
    EXPECT_TRUE(f.host.messages.empty());
    // The fill was the first entry: the pattern starts at A_0, and goes on from B_10.
    EXPECT_EQ(f.view->startPoint, (Point{100, 100}));
    EXPECT_EQ(f.view->currentPoint, (Point{140, 110}));

    // Each stitch is drawn once with the tool pen in copy mode, with a disc at its end and
    // one at the start of the pattern.
    ASSERT_EQ(f.drawn.segments.size(), 21u);
    EXPECT_EQ(f.drawn.segments[1], (std::pair<Point, Point>{{100, 110}, {104, 100}}));
    for (std::size_t i = 0; i < f.drawn.segments.size(); ++i) {
        EXPECT_EQ(f.drawn.segmentModes[i], RasterMode::Copy);
        EXPECT_EQ(f.drawn.segmentPens[i].colour, 0x123456u);
    }
    EXPECT_EQ(f.drawn.discs.size(), 22u);
    EXPECT_EQ(f.drawn.discs[0], (Rect{98, 98, 102, 102}));
}

TEST(GenerateFill, OddTatamiGoesOnFromTheEndOfA) {
    FillFixture f;
    f.view->onCommand(TatamiCommand);
    f.commitLine({0, 0}, {12, 0});
    f.commitLine({0, 10}, {12, 10});
    f.view->zoomX = 2.0f;
    f.view->zoomY = 2.0f;
    f.view->generateFill();
    // n = 3: ... B2B3 B3A3; the path goes on from A_3 in view coordinates.
    const std::vector<PatternElement> elements = f.elements();
    // 12 units at density 4 give n = 3. Tatami then sews 7 stitches, 8 elements with the fill, and
    // the last, B3A3, ends on A3 = (12, 0). At zoom 2 the current point, clickX and band point are
    // (24, 0).
    ASSERT_EQ(elements.size(), 8u);
    EXPECT_EQ(elements.back().points[1], (Point{12, 0}));
    EXPECT_EQ(f.view->currentPoint, (Point{24, 0}));
    EXPECT_EQ(f.view->clickX[0], 24.0);
    EXPECT_EQ(f.view->bandPoint, (Point{24, 0}));
}

TEST(GenerateFill, CloseStitchOverNineMillimetresLeavesTheBoundaries) {
    // Multi-needle Metric, 1/4 mm units: lines 32 units (8 mm) apart at density 64. The first
    // rung passes; the first diagonal, about 17.9 mm, does not.
    FillFixture f(true);
    f.view->fillDensity = 64.0;
    f.view->onCommand(CloseStitchCommand);
    f.commitLine({0, 0}, {128, 0});
    f.commitLine({0, 32}, {128, 32});
    const std::string before = describe(f.document.elementList);
    const std::int32_t counter = f.view->elementCounter;
    f.view->generateFill();
    EXPECT_EQ(describe(f.document.elementList), before);
    EXPECT_EQ(f.view->elementCounter, counter);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0], "挨针针距大于9mm");
    EXPECT_EQ(f.host.messageButtons[0], MessageButtons::Ok);
    EXPECT_TRUE(f.drawn.segments.empty());
    EXPECT_EQ(f.view->fillKind, 0);

    // Close tatami has no limit.
    f.view->onCommand(CloseTatamiCommand);
    f.commitLine({0, 64}, {128, 64});
    f.commitLine({0, 96}, {128, 96});
    f.view->generateFill();
    // The two boundaries from the refused close stitch stay. Close tatami on 2 intervals adds the
    // fill and 5 stitches, 8 in all, and raises no new message.
    EXPECT_EQ(f.elements().size(), 2u + 1u + 5u);
    EXPECT_EQ(f.host.messages.size(), 1u);
}

// Each case breaks the rule that the two named boundaries are the last two visible entries of the
// list. generateFill then leaves the list as it is, disarms, and says nothing.
TEST(GenerateFill, DisarmsAndKeepsEverythingWhenTheBoundariesAreNotTheTail) {
    struct Case {
        const char* what;
        // between runs after the first boundary is committed and after runs after the second.
        // nullptr skips that point.
        void (*between)(FillFixture&); // what happens after the first boundary
        void (*after)(FillFixture&);   // what happens after the second
    };
    const Case cases[] = {
        {"a move recorded between the boundaries",
         [](FillFixture& f) { f.document.elementList.push_back(HistoryRecord{}); }, nullptr},
        {"something appended after the second", nullptr,
         [](FillFixture& f) {
             f.document.elementList.push_back(PatternElement::line({0, 0}, {1, 1}, 0));
         }},
        {"the first boundary undone and replaced by another element",
         [](FillFixture& f) {
             f.document.elementList.pop_back();
             PatternElement other = PatternElement::line({0, 0}, {40, 0}, 0);
             other.id = ++f.view->elementCounter;
             f.document.elementList.push_back(other);
         },
         nullptr},
        {"the second boundary hidden by an undo", nullptr,
         [](FillFixture& f) { asElement(f.document.elementList.back())->state = ElementState::Undone; }},
        {"only one boundary named", nullptr, [](FillFixture& f) { f.view->fillBoundaryNotes = 1; }},
        {"the fill taken back", nullptr, [](FillFixture& f) { f.view->fillKind = 0; }},
    };
    for (const Case& c : cases) {
        FillFixture f;
        f.view->onCommand(CloseStitchCommand);
        f.commitLine({0, 0}, {40, 0});
        if (c.between) c.between(f);
        f.commitLine({0, 10}, {40, 10});
        if (c.after) c.after(f);
        const std::string before = describe(f.document.elementList);
        f.view->generateFill();
        EXPECT_EQ(describe(f.document.elementList), before) << c.what;
        EXPECT_EQ(f.view->fillKind, 0) << c.what;
        EXPECT_EQ(f.view->fillStage, 0) << c.what;
        EXPECT_TRUE(f.host.messages.empty()) << c.what;
    }
}

TEST(GenerateFill, OnlyLinesAndArcsAreBoundaries) {
    struct Case {
        PatternElement second;
        bool filled;
    };
    const Case cases[] = {
        {PatternElement::line({0, 10}, {40, 10}, 0), true},
        {PatternElement::curve(ElementKind::Arc, {0, 10}, {20, 30}, {40, 10}, 0), true},
        {PatternElement::step(ElementKind::Step, {0, 10}, {40, 10}, 0), false},
        {PatternElement::step(ElementKind::CStep, {0, 10}, {40, 10}, 0), false},
    };
    for (const Case& c : cases) {
        FillFixture f;
        f.view->onCommand(CloseTatamiCommand);
        f.commitLine({0, 0}, {40, 0});
        f.commitBoundary(c.second);
        const std::string before = describe(f.document.elementList);
        f.view->generateFill();
        const std::vector<PatternElement> elements = f.elements();
        ASSERT_FALSE(elements.empty());
        if (c.filled)
            EXPECT_EQ(elements[0].kind, ElementKind::CloseTatami) << int(c.second.kind);
        else
            EXPECT_EQ(describe(f.document.elementList), before) << int(c.second.kind);
    }
}

// The single point counts 1 interval and the 32-unit line counts 8, and the smaller count, 1, is
// used. Close tatami on n = 1 sews A0B0 B0A1 A1B1, three stitches after the fill. The unused third
// point slot stays at its default.
TEST(GenerateFill, ZeroLengthBoundaryRepeatsItsPoint) {
    // A single point against a line of 8 intervals: the smaller count, 1, makes two rungs
    // that both end on that point.
    FillFixture f;
    f.view->onCommand(CloseTatamiCommand);
    f.commitLine({20, 50}, {20, 50});
    f.commitLine({0, 0}, {32, 0});
    f.view->generateFill();
    const std::vector<PatternElement> elements = f.elements();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].pointCount, 1);
    EXPECT_EQ(elements[1].points, (std::array<Point, 3>{Point{20, 50}, Point{0, 0}, Point{}}));
    EXPECT_EQ(elements[2].points, (std::array<Point, 3>{Point{0, 0}, Point{20, 50}, Point{}}));
    EXPECT_EQ(elements[3].points, (std::array<Point, 3>{Point{20, 50}, Point{32, 0}, Point{}}));
}

// An element drawn before the fill keeps the pattern start where it was. 8 units at density 4 give
// n = 2, so tatami adds the fill and 5 stitches after the first element.
TEST(GenerateFill, FillAfterOtherElementsKeepsTheStartPoint) {
    FillFixture f;
    PatternElement first = PatternElement::line({-50, -50}, {0, 0}, 0);
    first.id = ++f.view->elementCounter;
    f.document.elementList.push_back(first);
    f.view->startPoint = {-50, -50};
    f.view->onCommand(TatamiCommand);
    f.commitLine({0, 0}, {8, 0});
    f.commitLine({0, 8}, {8, 8});
    f.view->generateFill();
    EXPECT_EQ(f.view->startPoint, (Point{-50, -50}));
    EXPECT_EQ(f.elements().size(), 1u + 1u + 5u);
    // Only stitch ends carry discs: no stitch starts at the start of the pattern.
    EXPECT_EQ(f.drawn.discs.size(), 5u);
}

// With undoPending set, the undone element is discarded before the line is appended. The counter
// was 1, so the new line gets id 2 and takes the pen style and width from the draw settings.
// undoPending is cleared afterwards.
TEST(CommitFillLine, AppendsALineAndDiscardsWhatAnUndoLeft) {
    FillFixture f;
    PatternElement undone = PatternElement::line({0, 0}, {5, 5}, 0);
    undone.id = ++f.view->elementCounter;
    undone.state = ElementState::Undone;
    f.document.elementList.push_back(undone);
    f.view->undoPending = true;
    f.view->drawPenStyle = 1;
    f.view->drawPenWidth = 3;
    f.view->commitFillLine(1, 2, 3, 4);
    const std::vector<PatternElement> elements = f.elements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].kind, ElementKind::Line);
    EXPECT_EQ(elements[0].id, 2);
    EXPECT_EQ(elements[0].points[0], (Point{1, 2}));
    EXPECT_EQ(elements[0].points[1], (Point{3, 4}));
    EXPECT_EQ(elements[0].penStyle, 1);
    EXPECT_EQ(elements[0].penWidth, 3);
    EXPECT_FALSE(f.view->undoPending);
}

TEST(GenerateFill, DrawnWithTheLineTool) {
    // Arm, draw two lines with the mouse, and carry on drawing: the tools name both
    // boundaries, the second commit makes the fill, and the path goes on from its end.
    FillFixture f;
    // Snapping is off so each click lands exactly on the point given.
    f.view->snapToGrid = false;
    f.view->onCommand(CloseStitchCommand);
    f.view->onCommand(32771); // Line
    for (Point click : {Point{100, 100}, Point{140, 100}, Point{100, 110}, Point{140, 110}, Point{200, 110}})
        f.view->onLeftButtonDown(click, {});

    const std::vector<PatternElement> elements = f.elements();
    // The fill element, its 21 stitches, and one more line that the last click drew from the
    // fill's end at (140, 110) to (200, 110). The boundary lines themselves are gone.
    ASSERT_EQ(elements.size(), 1u + 21u + 1u);
    EXPECT_EQ(elements[0].kind, ElementKind::CloseStitch);
    EXPECT_EQ(elements[0].boundaryA, (std::array<std::int32_t, 6>{100, 100, 140, 100, 0x7FFF, 0x7FFF}));
    EXPECT_EQ(elements[0].boundaryB, (std::array<std::int32_t, 6>{100, 110, 140, 110, 0x7FFF, 0x7FFF}));
    EXPECT_EQ(elements[21].points[1], (Point{140, 110}));
    EXPECT_EQ(elements[22].points[0], (Point{140, 110}));
    EXPECT_EQ(elements[22].points[1], (Point{200, 110}));
    EXPECT_EQ(f.view->fillKind, 0);
    EXPECT_EQ(f.view->fillStage, 0);
}
