#pragma once
// Move, Rotate and the mirror line as pointer modes, each from its own clicks on the shared
// chain. The operations themselves (moving, rotating, mirroring the pattern and their
// previews) come with the transform commands; until then the clicks complete nothing but
// the modes' own bookkeeping, and the window goes back to Select as it will then.

#include "context/PointerMode.h"
#include "context/Roles.h"
#include "context/ViewContext.h"

namespace korva {

// What the three share: the window, the chain, the preview buffers and the modes.
struct TransformServices {
    ViewContext& ctx;
    ChainRole& chain;
    DragPreviewRole& buffers;
    ModeRole& modes;
};

class TransformMode : public PointerMode {
  public:
    explicit TransformMode(const TransformServices& services) : s(services) {}
    void move(const PointerEvent& event) override;
    void rightButton(const PointerEvent&) override { s.modes.endToolKeepingChain(); }
    // The preview goes from the window and its buffers are freed.
    void cancel() override;

  protected:
    // The preview to a point on the grid; `repainted` when a paint has wiped the last one.
    virtual void preview(Point position, bool repainted) = 0;
    // The click that completes a Move or a Rotate: the chain's third point, its preview gone,
    // the window back in Select. False when the chain is not waiting for that point.
    bool completeAt(const PointerEvent& event);
    TransformServices s;
};

class MoveMode final : public TransformMode {
  public:
    using TransformMode::TransformMode;
    std::optional<ToolMode> code() const override { return ToolMode::Move; }
    void press(const PointerEvent& event) override;
    bool takesTypedPoint() const override { return s.chain.chain().clickCount == 1; }
    bool overlayOverMarkers() const override { return true; }

  private:
    void preview(Point position, bool repainted) override;
};

class RotateMode final : public TransformMode {
  public:
    using TransformMode::TransformMode;
    std::optional<ToolMode> code() const override { return ToolMode::Rotate; }
    void press(const PointerEvent& event) override;
    bool overlayOverMarkers() const override { return true; }

  private:
    void preview(Point position, bool repainted) override;
};

// The mirror line: its first point, then a segment stretched from it to the mouse, then the
// click that completes it.
class MirrorLineMode final : public TransformMode {
  public:
    using TransformMode::TransformMode;
    std::optional<ToolMode> code() const override { return ToolMode::MirrorLine; }
    void press(const PointerEvent& event) override;

  private:
    void preview(Point position, bool repainted) override;
};

} // namespace korva
