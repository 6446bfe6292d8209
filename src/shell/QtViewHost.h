#pragma once
// The window system as a pattern window's logic sees it: message boxes, file dialogs, the
// main frame's status bar and publish bar, and the window's own scrolling and painting.

#include "platform/ViewHost.h"

#include <QString>

class QFileDialog;

namespace korva {

class CChildFrame;
class CMainFrame;

class QtViewHost : public ViewHost {
public:
    QtViewHost(CMainFrame& frame, CChildFrame& child) : frame_(frame), child_(child) {}

    std::string loadString(int id) const override;
    MessageAnswer messageBox(const std::string& text, MessageButtons buttons) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void setPaneText(int pane, const std::string& text) override;
    void setPaneInfo(int pane, int width, PaneStyle style) override;
    int barSelection(BarCombo combo) const override;
    void setBarSelection(BarCombo combo, int index) override;
    void enableBarCombo(BarCombo combo, bool enabled) override;
    bool runPatternParameters(PatternParameters& data) override;
    void showRulers(bool show) override;
    void notifyRulers(const RulerUpdate& update) override;
    Size clientSize() const override;
    Point scrollPosition() const override;
    void invalidate(bool erase) override;
    void invalidateRect(const Rect& rect, bool erase) override;
    void scrollTo(std::int32_t x, std::int32_t y) override;
    void setScrollSizes(std::int32_t width, std::int32_t height) override;
    void setCapture(bool capture) override;
    void setCursor(CursorShape shape) override;
    void setFocus() override;
    std::unique_ptr<DeviceContext> windowDC() override;
    void setCaption(const std::string& title) override;
    void addRecentFile(const std::string& path) override;
    bool runWorker(const std::string& label, std::function<void()> work) override;
    bool runDataWidthChoice(bool& bigData) override;
    void escapeToFrame() override;
    bool runCurveParameters(CurveParameters& data, const std::vector<DialogRange>& ranges) override;
    bool runFillParameters(FillParametersData& data, const std::vector<DialogRange>& ranges) override;
    bool runFreeZoom(FreeZoomData& data, const std::vector<DialogRange>& ranges) override;
    int popupMenu(int menuId, Point client) override;

    // "Name (*.a)|*.a|Other (*.b)|*.b||" as Qt's ";;"-separated filter list.
    static QString qtFilter(const std::string& filter);
    // Sets the dialog up for the request. A name typed without an extension takes that of
    // the type chosen in the dialog (the request's default while "all files" is chosen), so
    // that choosing SVG and typing "out" writes out.svg, not a pattern file named out.qui.
    static void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

private:
    CMainFrame& frame_;
    CChildFrame& child_;
};

} // namespace korva
