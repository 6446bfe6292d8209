#pragma once
// The rectangle zoom and the view drag as a pointer mode: armed by their commands, they take
// the pointer until the button comes up again; leaving by any route takes them back and
// erases a rectangle still on the window.

#include "context/PointerMode.h"

namespace korva {

class ZoomFeature;

class ZoomDragMode final : public PointerMode {
  public:
    explicit ZoomDragMode(ZoomFeature& feature) : zoom(feature) {}
    std::optional<ToolMode> code() const override { return std::nullopt; }
    void press(const PointerEvent& event) override;
    void move(const PointerEvent& event) override;
    void release(const PointerEvent& event) override;
    void rightButton(const PointerEvent& event) override;
    void cancel() override;

  private:
    ZoomFeature& zoom;
};

} // namespace korva
