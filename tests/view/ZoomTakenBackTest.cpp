// An armed rectangle zoom is the quilter's to take back: Escape, the right button, a tool
// command, the command itself and opening a file each leave the drawing tools working again.

#include "KeyboardZoomFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace korva;
using namespace korva::test;

namespace {

TEST(ArmedRectangleZoom, IsTakenBackByEveryWayOut) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "korva-zoom-taken-back.dxf";
    {
        std::ofstream out(file);
        out << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n100\n21\n0\n0\nENDSEC\n0\nEOF\n";
    }
    const struct {
        const char* what;
        std::function<void(KeyboardZoomFixture&)> takeBack;
    } cases[] = {
        {"Escape", [](KeyboardZoomFixture& f) { f.view->onKeyDown(0x1B, {}); }},
        {"the right button", [](KeyboardZoomFixture& f) { f.view->onRightButtonDown({50, 50}, KeyFlags{false, true}); }},
        {"a tool command", [](KeyboardZoomFixture& f) { f.view->onCommand(CommandId::Line); }},
        {"the command again", [](KeyboardZoomFixture& f) { f.view->onCommand(CommandId::RectangleZoom); }},
        {"opening a file",
         [&file](KeyboardZoomFixture& f) {
             f.host.patternParameterAnswers.push_back(PatternParameters{0, 0, true});
             f.host.fileAnswers.push_back(file.string());
             f.view->onCommand(CommandId::FileOpen);
             ASSERT_TRUE(f.view->files().state().hasFile);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardZoomFixture f;
        f.view->onCommand(CommandId::RectangleZoom);
        // A click of a rectangle too small to use keeps it armed.
        f.view->onLeftButtonDown({100, 100}, KeyFlags{true});
        f.view->onLeftButtonUp({101, 101}, KeyFlags{});
        ASSERT_EQ(f.view->zoom().state().viewDragMode, DragMode::RectangleZoom);

        c.takeBack(f);
        EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::None);
        EXPECT_FALSE(f.view->commandState(CommandId::RectangleZoom)->checked);
        // The drawing tools see their clicks again.
        f.view->onCommand(CommandId::Line);
        const std::size_t before = f.liveElements().size();
        f.click({200, 200});
        f.click({300, 260});
        EXPECT_EQ(f.liveElements().size(), before + 1);
    }
    std::filesystem::remove(file);
}

TEST(ArmedRectangleZoom, TakenBackMidDragErasesItsFrame) {
    KeyboardZoomFixture f;
    f.view->onCommand(CommandId::RectangleZoom);
    f.view->onLeftButtonDown({100, 100}, KeyFlags{true});
    f.view->onMouseMove({300, 250}, KeyFlags{true});
    const std::size_t drawn = f.host.focusFrames.size();
    ASSERT_GE(drawn, 1u);
    f.view->onKeyDown(0x1B, {});
    // The frame on the window drawn once more: not-xor takes it away.
    ASSERT_EQ(f.host.focusFrames.size(), drawn + 1);
    EXPECT_EQ(f.host.focusFrames.back(), f.host.focusFrames[drawn - 1]);
    EXPECT_FALSE(f.view->zoom().armed());
}

} // namespace
