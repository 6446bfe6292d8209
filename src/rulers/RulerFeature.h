#pragma once
// The rulers of a pattern window's frame: the Ruler command with its check mark, and what
// the rulers are told when the view scrolls, zooms, changes its setting or the mouse moves.
// The ticks themselves are RulerTicks'; the frame draws them.

#include "context/ViewContext.h"
#include "resources/CommandId.h"

#include <optional>

namespace korva {

class RulerFeature final : public ViewListener {
  public:
    explicit RulerFeature(ViewContext& context) : ctx(context) {}
    RulerFeature(const RulerFeature&) = delete;
    RulerFeature& operator=(const RulerFeature&) = delete;

    // The view answers the Ruler command before the main frame does, so the rulers of this
    // window follow the view's own toggle and the check mark shows it.
    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;
    bool rulersOn() const { return rulerToggle != 0; }

    // Once the window has a frame (its initial update), the rulers are shown and told.
    void frameKnown() { hasFrame = true; }
    // Tells the rulers of the frame what changed at the scroll position now in force;
    // nothing before the initial update, as the window has no frame yet.
    void notify(RulerKind kind, Point mouse = {});
    // A change of the setting moves the scales.
    void onViewEvent(const ViewEvent& event) override {
        if (event.kind == ViewEvent::Kind::SettingsChanged) notify(RulerKind::Setting);
    }

  private:
    ViewContext& ctx;
    // The check mark of the Ruler command: the rulers the initial update shows are on.
    std::int32_t rulerToggle = 1;
    bool hasFrame = false;
};

} // namespace korva
