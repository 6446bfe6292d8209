/*
 * Implements the screenless host: the client area is a QImage, the scroll position and extent are
 * kept here and clamped like scroll bars, bar selections live in a five-slot array, and dialogs
 * answer from public fields the caller filled in beforehand.
 */
#include "platform/qt/OffscreenViewHost.h"

#include "platform/qt/QtDeviceContext.h"

#include <algorithm>

namespace korva {

namespace {
// Maps each combo's control id to a slot of bar_; the final return only covers values outside the
// enum.
int barIndex(BarCombo combo) {
    switch (combo) {
    case BarCombo::Machine: return 0;
    case BarCombo::Format: return 1;
    case BarCombo::Precision: return 2;
    case BarCombo::GridSystem: return 3;
    case BarCombo::GridPrecision: return 4;
    }
    return 0;
}
} // namespace

// A zero or negative size becomes 1, so the image always has at least one pixel.
OffscreenViewHost::OffscreenViewHost(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {}

MessageAnswer OffscreenViewHost::messageBox(const std::string& text, MessageButtons buttons) {
    messages.push_back(text);
    // Nobody is there to answer: questions are declined, which never discards anything.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<std::string> OffscreenViewHost::fileDialog(const FileDialogRequest& request) {
    // Save dialogs are always cancelled, so nothing gets written; open dialogs return fileToOpen,
    // which may itself be empty.
    if (request.save) return std::nullopt;
    return fileToOpen;
}

int OffscreenViewHost::barSelection(BarCombo combo) const { return bar_[barIndex(combo)]; }

void OffscreenViewHost::setBarSelection(BarCombo combo, int index) { bar_[barIndex(combo)] = index; }

void OffscreenViewHost::scrollTo(std::int32_t x, std::int32_t y) {
    // The largest scroll is extent minus client size, never below 0. Example: extent 1000 and an
    // image 400 wide make x 900 into 600 and x -5 into 0.
    const std::int32_t maxX = std::max(0, scrollSize_.width - image_.width());
    const std::int32_t maxY = std::max(0, scrollSize_.height - image_.height());
    scroll_ = {std::clamp(x, 0, maxX), std::clamp(y, 0, maxY)};
}

void OffscreenViewHost::setScrollSizes(std::int32_t width, std::int32_t height) {
    scrollSize_ = {std::max(0, width), std::max(0, height)};
    // Re-clamps the current position, since a smaller extent can leave it out of range.
    scrollTo(scroll_.x, scroll_.y);
}

std::unique_ptr<DeviceContext> OffscreenViewHost::windowDC() {
    // Both this context and paint's wrap the same image with the scroll position as window origin.
    if (!windowDrawing) return nullptr;
    auto dc = std::make_unique<QtDeviceContext>(image_);
    dc->setWindowOrigin(scroll_);
    return dc;
}

void OffscreenViewHost::paint(Colour fabric, const std::function<void(DeviceContext&)>& paintFunction) {
    image_.fill(QColor(static_cast<int>(fabric & 0xFF), static_cast<int>((fabric >> 8) & 0xFF),
                       static_cast<int>((fabric >> 16) & 0xFF)));
    QtDeviceContext dc(image_);
    dc.setWindowOrigin(scroll_);
    paintFunction(dc);
}

} // namespace korva
