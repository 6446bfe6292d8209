#pragma once
// The transforms of a pattern window: Move, Rotate and the mirror line as pointer modes.
// Their commands and operations come next; the modes are here so that the window can enter
// them and the tools know nothing of them.

#include "context/ModeRegistry.h"
#include "transform/TransformModes.h"

namespace korva {

class TransformFeature {
  public:
    TransformFeature(ViewContext& context, ChainRole& chain, DragPreviewRole& buffers, ModeRole& modes)
        : services{context, chain, buffers, modes}, moveMode(services), rotateMode(services),
          mirrorLineMode(services) {}
    TransformFeature(const TransformFeature&) = delete;
    TransformFeature& operator=(const TransformFeature&) = delete;

    void registerModes(ModeRegistry& registry) {
        registry.add(moveMode);
        registry.add(rotateMode);
        registry.add(mirrorLineMode);
    }

  private:
    TransformServices services;
    MoveMode moveMode;
    RotateMode rotateMode;
    MirrorLineMode mirrorLineMode;
};

} // namespace korva
