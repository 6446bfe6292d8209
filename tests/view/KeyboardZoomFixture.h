#pragma once
// A pattern window for the keyboard and zoom tests: the view on a scripted host that also
// answers the free-zoom dialog, records Esc passed to the frame and counts the focus
// rectangles drawn on the window; painted once in the chosen setting, snapping off.

#include "ScriptedHost.h"
#include "RecordingDeviceContext.h"
#include "view/CMyView.h"

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace korva::test {

// Only the focus rectangles matter here; everything else is accepted and forgotten.
class FocusRectRecorder final : public StateKeepingDC {
  public:
    explicit FocusRectRecorder(std::vector<Rect>& frames) : frames_(frames) {}

  private:
    void recordFocusRect(const Rect& bounds) override { frames_.push_back(bounds); }

    std::vector<Rect>& frames_;
};

class KeyboardZoomHost : public ScriptedHost {
  public:
    // Answers of the free-zoom dialog in order: nothing means Cancel.
    std::deque<std::optional<FreeZoomData>> freeZoomAnswers;
    std::vector<FreeZoomData> freeZoomShown;
    std::vector<std::vector<DialogRange>> freeZoomRanges;
    int escapesToFrame = 0;
    std::vector<Rect> focusFrames;

    KeyboardZoomHost() {
        strings[2003] = "Input X,Y coordinate";
        windowDCFactory = [this] { return std::make_unique<FocusRectRecorder>(focusFrames); };
    }
    bool runFreeZoom(FreeZoomData& data, const std::vector<DialogRange>& ranges) override {
        freeZoomShown.push_back(data);
        freeZoomRanges.push_back(ranges);
        if (freeZoomAnswers.empty()) return false;
        const std::optional<FreeZoomData> answer = freeZoomAnswers.front();
        freeZoomAnswers.pop_front();
        if (!answer) return false;
        data = *answer;
        return true;
    }
    void escapeToFrame() override { ++escapesToFrame; }
};

struct KeyboardZoomFixture {
    CMyDoc document;
    KeyboardZoomHost host;
    std::unique_ptr<CMyView> view;

    // Bar indexes: machine 0 multi-needle, 1 single-head, 2 rotating-head; grid 0 inches, 1 mm.
    explicit KeyboardZoomFixture(int machine = 0, int grid = 0) {
        view = std::make_unique<CMyView>(document, host, MachineFamily::All);
        view->onInitialUpdate();
        host.bar[BarCombo::Machine] = machine;
        host.bar[BarCombo::GridSystem] = grid;
        view->machine().applyPendingSettings();
        view->machine().setSnapToGrid(false);
        host.clearRecords();
    }

    void type(std::string_view text) {
        for (const char c : text) view->onChar(static_cast<unsigned char>(c));
    }
    void enter() { view->onChar(U'\r'); }
    void click(Point client) {
        KeyFlags flags;
        flags.leftButton = true;
        view->onLeftButtonDown(client, flags);
        view->onLeftButtonUp(client, KeyFlags{});
    }
    std::vector<PatternElement> liveElements() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = liveDrawable(entry)) found.push_back(*element);
        return found;
    }
    std::vector<HistoryRecord> history() const {
        std::vector<HistoryRecord> found;
        for (const Entry& entry : document.elements())
            if (const HistoryRecord* record = asHistory(entry)) found.push_back(*record);
        return found;
    }
};

} // namespace korva::test
