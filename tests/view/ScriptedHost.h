#pragma once
// A window system for the view tests: it records what the view shows and asks, and answers
// dialogs from a script. The publish bar is one shared set of selections, as in the program.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <deque>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korva::test {

class ScriptedHost : public ViewHost {
  public:
    // Prompt strings as the English module has them; any other id reads as the built-in set
    // has it, or "#<id>" when that has none.
    std::map<int, std::string> strings{{2002, "Keyboard"},
                                       {2011, "First Point"},
                                       {2012, "Second Point"},
                                       {2013, "Third Point"},
                                       {2014, "Aim Point"}};

    struct PaneInfo {
        int width = 0;
        PaneStyle style = PaneStyle::Normal;
    };
    std::map<int, std::string> paneTexts;
    std::map<int, PaneInfo> paneInfos;
    std::vector<int> paneWrites; // the pane of every setPaneText, in order

    // The shared bar: selections by combo, and the view's writes to it.
    std::map<BarCombo, int> bar{{BarCombo::Machine, 0},
                                {BarCombo::GridSystem, 0},
                                {BarCombo::Format, 0},
                                {BarCombo::Precision, 0},
                                {BarCombo::GridPrecision, 7}};
    std::map<BarCombo, bool> barEnabled;
    std::vector<std::pair<BarCombo, int>> barWrites;

    // Dialog answers, taken in order: nothing means the user closed the dialog without OK.
    std::deque<std::optional<PatternParameters>> patternParameterAnswers;
    std::vector<PatternParameters> patternParameterRequests; // what each dialog opened with
    std::deque<MessageAnswer> messageAnswers;
    std::vector<std::string> messages;
    std::deque<std::optional<std::string>> fileAnswers;

    std::vector<bool> rulersShown;
    std::vector<RulerUpdate> rulerUpdates;

    Size client{800, 600};
    Point scroll{};
    std::vector<Point> scrollCalls;
    std::vector<Size> scrollSizeCalls;
    std::vector<bool> invalidations; // the erase flag of every invalidate
    int focusCount = 0;

    std::string loadString(int id) const override {
        const auto found = strings.find(id);
        if (found != strings.end()) return found->second;
        static const rc::Resources builtin;
        if (builtin.hasString(id)) return std::string(builtin.string(id));
        return "#" + std::to_string(id);
    }
    std::vector<MessageButtons> messageButtons; // the buttons of every message box, in order
    MessageAnswer messageBox(const std::string& text, MessageButtons buttons) override {
        messages.push_back(text);
        messageButtons.push_back(buttons);
        if (messageAnswers.empty()) return MessageAnswer::Ok;
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    std::vector<FileDialogRequest> fileDialogRequests; // every file dialog shown, in order
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override {
        fileDialogRequests.push_back(request);
        if (fileAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    void setPaneText(int pane, const std::string& text) override {
        paneTexts[pane] = text;
        paneWrites.push_back(pane);
    }
    void setPaneInfo(int pane, int width, PaneStyle style) override { paneInfos[pane] = {width, style}; }
    int barSelection(BarCombo combo) const override {
        const auto found = bar.find(combo);
        return found != bar.end() ? found->second : -1;
    }
    void setBarSelection(BarCombo combo, int index) override {
        bar[combo] = index;
        barWrites.emplace_back(combo, index);
    }
    void enableBarCombo(BarCombo combo, bool enabled) override { barEnabled[combo] = enabled; }
    bool runPatternParameters(PatternParameters& data) override {
        patternParameterRequests.push_back(data);
        if (patternParameterAnswers.empty()) return false;
        const std::optional<PatternParameters> answer = patternParameterAnswers.front();
        patternParameterAnswers.pop_front();
        if (!answer) return false;
        data.machine = answer->machine;
        data.grid = answer->grid;
        return true;
    }
    void showRulers(bool show) override { rulersShown.push_back(show); }
    void notifyRulers(const RulerUpdate& update) override { rulerUpdates.push_back(update); }
    Size clientSize() const override { return client; }
    Point scrollPosition() const override { return scroll; }
    void invalidate(bool erase) override { invalidations.push_back(erase); }
    std::vector<Rect> invalidatedRects; // the area of every invalidateRect, in client pixels
    void invalidateRect(const Rect& rect, bool erase) override {
        invalidations.push_back(erase);
        invalidatedRects.push_back(rect);
    }
    void scrollTo(std::int32_t x, std::int32_t y) override {
        scroll = {x, y};
        scrollCalls.push_back(scroll);
    }
    void setScrollSizes(std::int32_t width, std::int32_t height) override {
        scrollSizeCalls.push_back({width, height});
    }
    void setCapture(bool) override {}
    void setCursor(CursorShape) override {}
    void setFocus() override { ++focusCount; }

    // Window drawing between paints goes to whatever device the test supplies (none: skipped).
    std::function<std::unique_ptr<DeviceContext>()> windowDCFactory;
    std::unique_ptr<DeviceContext> windowDC() override { return windowDCFactory ? windowDCFactory() : nullptr; }
    std::vector<std::string> captions;
    void setCaption(const std::string& title) override { captions.push_back(title); }
    std::vector<std::string> recentFiles;
    void addRecentFile(const std::string& path) override { recentFiles.push_back(path); }
    // Answers of the data-width question: true/false = OK with 4-byte / 2-byte data, nothing = cancel.
    std::deque<std::optional<bool>> dataWidthAnswers;
    int dataWidthQuestions = 0;
    bool runDataWidthChoice(bool& bigData) override {
        ++dataWidthQuestions;
        if (dataWidthAnswers.empty() || !dataWidthAnswers.front()) {
            if (!dataWidthAnswers.empty()) dataWidthAnswers.pop_front();
            return false;
        }
        bigData = *dataWidthAnswers.front();
        dataWidthAnswers.pop_front();
        return true;
    }

    // Pop-up menus: every one opened (menu id, client point), and the commands the user
    // chooses, taken in order (none left, or 0: the menu was closed without a choice).
    struct PopupRequest {
        int menuId = 0;
        Point at;
    };
    std::vector<PopupRequest> popups;
    std::deque<int> popupAnswers;
    int popupMenu(int menuId, Point at) override {
        popups.push_back({menuId, at});
        if (popupAnswers.empty()) return 0;
        const int answer = popupAnswers.front();
        popupAnswers.pop_front();
        return answer;
    }

    // Work handed to a worker thread runs here at once; an answer false is the user's Cancel,
    // after which the work is not run at all.
    std::deque<bool> workerAnswers;
    std::vector<std::string> workerLabels;
    bool runWorker(const std::string& label, std::function<void()> work) override {
        workerLabels.push_back(label);
        const bool go = workerAnswers.empty() || workerAnswers.front();
        if (!workerAnswers.empty()) workerAnswers.pop_front();
        if (go) work();
        return go;
    }

    Size lastScrollSize() const { return scrollSizeCalls.empty() ? Size{-1, -1} : scrollSizeCalls.back(); }
    // Forget what was recorded so far, keeping the bar and the script.
    void clearRecords() {
        paneTexts.clear();
        paneInfos.clear();
        paneWrites.clear();
        barWrites.clear();
        rulerUpdates.clear();
        scrollCalls.clear();
        scrollSizeCalls.clear();
        invalidations.clear();
        invalidatedRects.clear();
        focusCount = 0;
    }
};

} // namespace korva::test
