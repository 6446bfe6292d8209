#pragma once
// The Select tool as a pointer mode: a click picks the elements under it (the raw point, so
// that an element between grid points can be picked), the chain waits where the path ends.

#include "context/PointerMode.h"
#include "context/Roles.h"
#include "context/ViewContext.h"

namespace korva {

class SelectionFeature;

class SelectMode final : public PointerMode {
  public:
    SelectMode(ViewContext& context, ChainRole& chain, SelectionFeature& selection)
        : ctx(context), chainRole(chain), picking(selection) {}
    std::optional<ToolMode> code() const override { return ToolMode::Select; }
    void press(const PointerEvent& event) override;
    void move(const PointerEvent& event) override;
    void cancel() override {}

  private:
    ViewContext& ctx;
    ChainRole& chainRole;
    SelectionFeature& picking;
};

} // namespace korva
