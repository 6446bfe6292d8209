#pragma once
// What many features of a pattern window must hear, sent by the window to every feature that
// subscribed, in place of lists of calls written out by whoever caused it.

#include "context/ViewCodes.h"

namespace korva {

struct ViewEvent {
    enum class Kind {
        // Another pattern is in the window (a file was read, Undo emptied it): what the
        // features held about the old one goes.
        PatternReplaced,
        // The zoom factors changed from oldZoomX, oldZoomY to the mapping now in force.
        ZoomChanged,
        // The machine type or grid system changed.
        SettingsChanged,
        // Another pointer mode is active; `mode` is its code.
        ModeChanged,
    };
    Kind kind = Kind::PatternReplaced;
    float oldZoomX = 1.0f;
    float oldZoomY = 1.0f;
    ToolMode mode = ToolMode::Select;
};

class ViewListener {
  public:
    virtual ~ViewListener() = default;
    virtual void onViewEvent(const ViewEvent& event) = 0;
};

} // namespace korva
