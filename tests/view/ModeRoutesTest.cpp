// Every way out of a pointer mode runs the mode's cancel: another tool, Select, Save, Open,
// Show all, a zoom, Undo, Escape and closing the window, for Modify's drag and re-route, an
// armed rectangle zoom held on the window, a transform with its buffers and an edit tool. A
// re-route is the exception the quilter needs: it carries on over a zoom, a Save and Show all.
// Checked through the whole window, since the routes are the window's.
#include "DocumentEntries.h"
#include "ToolsTestFixture.h"

#include "settings/TempFolder.h"
#include "tools/EditTool.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::test;
using korva::testing::TempFolder;

namespace {

class StillTool final : public EditTool {
  public:
    int kind() const override { return 1; }
    void leftButtonDown(std::uint32_t, std::int32_t, std::int32_t) override {}
    void mouseMove(std::uint32_t, std::int32_t, std::int32_t) override {}
    void rightButtonDown(std::uint32_t, std::int32_t, std::int32_t) override {}
    void activate() override {}
};

enum class Route { AnotherTool, Select, Save, Open, ShowAll, ZoomIn, Undo, Escape, Close };

struct RouteFixture : ToolsFixture {
    TempFolder folder;
    std::string saved;

    RouteFixture() {
        // A pattern file to open, saved from another window: a save moves the pattern to the
        // machine origin. Then three chained lines along y = 100 in this window, unsaved.
        saved = (folder / "three.qui").string();
        {
            ToolsFixture other;
            other.tool(CommandId::Line);
            other.draw({{100, 100}, {200, 100}});
            other.host.fileAnswers.push_back(saved);
            EXPECT_TRUE(other.view->files().onFileSaveAs());
        }
        tool(CommandId::Line);
        draw({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
        rightClick();
        host.clearRecords();
    }

    void take(Route route) {
        switch (route) {
        case Route::AnotherTool: tool(CommandId::Arc); break;
        case Route::Select: tool(CommandId::Select); break;
        case Route::Save:
            host.fileAnswers.push_back((folder / "again.qui").string());
            view->files().onFileSave();
            break;
        case Route::Open:
            host.messageAnswers.push_back(MessageAnswer::No);
            host.patternParameterAnswers.push_back(PatternParameters{0, 0});
            host.fileAnswers.push_back(saved);
            view->files().onFileOpen();
            break;
        case Route::ShowAll: tool(CommandId::ShowAll); break;
        case Route::ZoomIn: tool(CommandId::ZoomIn); break;
        case Route::Undo: tool(CommandId::EditUndo); break;
        case Route::Escape: view->onKeyDown(0x1B, {}); break;
        case Route::Close: view->onClose(); break;
        }
    }
    bool anyBufferFilled() const {
        for (std::size_t role = 0; role < 9; ++role)
            if (!view->tools().pointBuffer(role).empty()) return true;
        return false;
    }
    // No element keeps a grab mark (Show all marks what it moved with a state of its own).
    bool noneGrabbed() const {
        for (const PatternElement& element : elements())
            if (element.isLive() && element.state >= ElementState::GrabbedStart &&
                element.state <= ElementState::GrabbedThrough)
                return false;
        return true;
    }
};

struct ModeCase {
    const char* name;
    std::function<void(RouteFixture&)> enter;
    std::function<void(RouteFixture&)> cancelled; // checks what the mode's cancel leaves
    std::vector<Route> notRoutes;                 // routes that do not leave this mode
};

} // namespace

TEST(ModeRoutes, EveryRouteOutOfAModeRunsItsCancel) {
    const auto modifyCancelled = [](RouteFixture& f) {
        EXPECT_FALSE(f.view->modify().pending());
        EXPECT_TRUE(f.view->modify().state().grabbed.empty());
        EXPECT_FALSE(f.anyBufferFilled());
        EXPECT_NE(f.view->toolMode(), ToolMode::PointDrag);
        EXPECT_TRUE(f.noneGrabbed());
    };
    const std::vector<ModeCase> modes = {
        {"Modify's drag",
         [](RouteFixture& f) {
             f.tool(CommandId::Modify);
             f.click({200, 100});
             f.move({230, 140});
             ASSERT_TRUE(f.view->modify().pending());
         },
         modifyCancelled,
         // Undo waits while a drag waits for its drop; another tool is what Modify drags with;
         // Escape leaves Modify alone.
         {Route::AnotherTool, Route::Undo, Route::Escape}},
        {"Modify's re-route",
         [](RouteFixture& f) {
             f.tool(CommandId::Line);
             f.tool(CommandId::Modify);
             f.click({200, 100});
             f.draw({{250, 50}});
             ASSERT_TRUE(f.view->modify().rerouteBefore());
         },
         modifyCancelled,
         // Another tool draws the detour on; Undo waits while a re-route runs; Escape leaves
         // Modify alone; a zoom, a Save and Show all carry the re-route on (its own tests
         // follow it through them).
         {Route::AnotherTool, Route::Undo, Route::Escape, Route::ZoomIn, Route::Save, Route::ShowAll}},
        {"a rectangle zoom held on the window",
         [](RouteFixture& f) {
             f.tool(CommandId::Line);
             f.tool(CommandId::RectangleZoom);
             f.view->onLeftButtonDown({10, 10}, KeyFlags{true});
             f.move({60, 60});
             ASSERT_TRUE(f.view->zoom().state().viewDragHeld);
         },
         [](RouteFixture& f) {
             EXPECT_FALSE(f.view->zoom().state().viewDragHeld);
             EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::None);
         },
         {}},
        {"a transform with its buffers",
         [](RouteFixture& f) {
             f.view->chooseTool(ToolMode::Move);
             f.view->tools().pointBufferForDrag(0).push_back({1, 1});
         },
         [](RouteFixture& f) { EXPECT_FALSE(f.anyBufferFilled()); },
         {}},
        {"an edit tool",
         [](RouteFixture& f) {
             f.view->tools().installEditTool(std::make_unique<StillTool>());
             ASSERT_NE(f.view->tools().installedEditTool(), nullptr);
         },
         [](RouteFixture& f) { EXPECT_EQ(f.view->tools().installedEditTool(), nullptr); },
         {}},
    };
    const std::pair<Route, const char*> routes[] = {
        {Route::AnotherTool, "another tool"},
        {Route::Select, "Select"},
        {Route::Save, "Save"},
        {Route::Open, "Open"},
        {Route::ShowAll, "Show all"},
        {Route::ZoomIn, "Zoom in"},
        {Route::Undo, "Undo"},
        {Route::Escape, "Escape"},
        {Route::Close, "closing the window"},
    };
    for (const ModeCase& mode : modes) {
        for (const auto& [route, routeName] : routes) {
            if (std::find(mode.notRoutes.begin(), mode.notRoutes.end(), route) != mode.notRoutes.end())
                continue;
            SCOPED_TRACE(std::string(mode.name) + ", left by " + routeName);
            RouteFixture f;
            mode.enter(f);
            f.take(route);
            mode.cancelled(f);
            // The pointer is a tool's again.
            EXPECT_TRUE(f.view->activeMode().isTool() || route == Route::ZoomIn);
        }
    }
}

TEST(ModeRoutes, ModifyStaysOnOverAZoomAnotherToolAndEscapeAndGoesOnEveryOtherRoute) {
    for (const Route route : {Route::ZoomIn, Route::AnotherTool, Route::Escape, Route::Select, Route::Save}) {
        SCOPED_TRACE(static_cast<int>(route));
        RouteFixture f;
        f.tool(CommandId::Modify);
        f.take(route);
        const bool stays = route == Route::ZoomIn || route == Route::AnotherTool || route == Route::Escape;
        EXPECT_EQ(f.view->modify().on(), stays);
        EXPECT_EQ(&f.view->activeMode() == &f.view->toolUnderneath(), !stays);
    }
}
