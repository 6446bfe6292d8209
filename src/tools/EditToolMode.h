#pragma once
// The installed edit tool as a pointer mode: while one is installed it takes the pointer, in
// the key-state bits it expects; leaving the mode removes it.

#include "context/PointerMode.h"

namespace korva {

class ToolsFeature;

class EditToolMode final : public PointerMode {
  public:
    explicit EditToolMode(ToolsFeature& feature) : tools(feature) {}
    std::optional<ToolMode> code() const override { return std::nullopt; }
    void press(const PointerEvent& event) override;
    void move(const PointerEvent& event) override;
    void rightButton(const PointerEvent& event) override;
    void cancel() override;

  private:
    ToolsFeature& tools;
};

} // namespace korva
