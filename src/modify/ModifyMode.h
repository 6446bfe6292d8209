#pragma once
// Modify as a pointer mode: while it is on, the mouse grabs, drags and drops vertices or
// re-routes the path; leaving it by any route gives up what it had under way.

#include "context/PointerMode.h"

namespace korva {

class ModifyFeature;

class ModifyMode final : public PointerMode {
  public:
    explicit ModifyMode(ModifyFeature& feature) : modify(feature) {}
    std::optional<ToolMode> code() const override { return std::nullopt; }
    void enter(std::optional<ToolMode> previous) override;
    void press(const PointerEvent& event) override;
    void move(const PointerEvent& event) override;
    void rightButton(const PointerEvent& event) override;
    void cancel() override;
    // The drag preview and the grab squares pass over the markers.
    bool overlayOverMarkers() const override { return true; }

  private:
    ModifyFeature& modify;
};

} // namespace korva
