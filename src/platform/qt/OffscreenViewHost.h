#pragma once
// A pattern window without a screen: the view paints into an image of a fixed client size,
// dialogs are answered from what the caller set up, messages are collected. The benchmarks
// drive whole windows through it; korva-cli render needs no window and paints through the
// painter directly.

#include "platform/ViewHost.h"

#include <QImage>

#include <functional>
#include <vector>

namespace korva {

class OffscreenViewHost : public ViewHost {
public:
    OffscreenViewHost(int width, int height);

    // The answers the window's dialogs would get.
    PatternParameters patternParameters;
    std::optional<std::string> fileToOpen;
    std::function<std::string(int)> strings; // resource strings; "" when unset

    std::vector<std::string> messages;
    // False: the window has no device context between paints (drawing there is skipped).
    bool windowDrawing = true;
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    // Fills the image with the fabric colour and lets `paint` draw on a device context
    // prepared for the view (the scroll position as window origin).
    void paint(Colour fabric, const std::function<void(DeviceContext&)>& paint);

    std::string loadString(int id) const override { return strings ? strings(id) : std::string(); }
    MessageAnswer messageBox(const std::string& text, MessageButtons buttons) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void setPaneText(int, const std::string&) override {}
    void setPaneInfo(int, int, PaneStyle) override {}
    int barSelection(BarCombo combo) const override;
    void setBarSelection(BarCombo combo, int index) override;
    void enableBarCombo(BarCombo, bool) override {}
    bool runPatternParameters(PatternParameters& data) override {
        data = patternParameters;
        return true;
    }
    void notifyRulers(const RulerUpdate&) override {}
    Size clientSize() const override { return {image_.width(), image_.height()}; }
    Point scrollPosition() const override { return scroll_; }
    void invalidate(bool) override {}
    void invalidateRect(const Rect&, bool) override {}
    // Clamped to the scroll range, as a window's scroll bars clamp it.
    void scrollTo(std::int32_t x, std::int32_t y) override;
    void setScrollSizes(std::int32_t width, std::int32_t height) override;
    void setCapture(bool) override {}
    void setCursor(CursorShape) override {}
    void setFocus() override {}
    std::unique_ptr<DeviceContext> windowDC() override;
    void setCaption(const std::string&) override {}
    void addRecentFile(const std::string&) override {}
    bool runDataWidthChoice(bool&) override { return false; }

private:
    QImage image_;
    Point scroll_{};
    Size scrollSize_{};
    int bar_[5] = {0, 0, 0, 0, 7};
};

} // namespace korva
