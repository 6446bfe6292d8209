#pragma once
// What the mouse does in a pattern window is a pointer mode: a drawing tool, Select's
// picking, the rectangle zoom and the view drag, Modify's vertex drag and re-route, an
// installed edit tool, the transforms. Each is an object of its own feature's folder. The
// window holds the active one, hands it every pointer message, and switches modes through
// one function that cancels the old mode first, whatever the route out of it was.

#include "basics/Basics.h"
#include "context/ViewCodes.h"
#include "platform/ViewHost.h"

#include <optional>

namespace korva {

// One pointer message, worked out once by the window: the raw view point (client position
// plus scroll), the same point on the grid when snapping is in effect, the model point of
// the snapped one, and the buttons and keys held.
struct PointerEvent {
    Point view{};
    Point snapped{};
    Point model{};
    KeyFlags keys{};
};

class PointerMode {
  public:
    virtual ~PointerMode() = default;

    // The requirement's tool-mode code of a tool (status texts, check marks, what the pattern
    // file expects); nothing switches on it. The overlays that take the pointer for a while
    // (an armed zoom, Modify, an edit tool) have none: a tool stays under them, keeps its
    // code, takes the typed points, and is active again when they end.
    virtual std::optional<ToolMode> code() const = 0;
    bool isTool() const { return code().has_value(); }

    // Becoming the mode in force after the tool with code `previous` (none after an overlay).
    virtual void enter(std::optional<ToolMode>) {}

    virtual void press(const PointerEvent& event) = 0;
    virtual void move(const PointerEvent& event) = 0;
    virtual void release(const PointerEvent&) {}
    virtual void rightButton(const PointerEvent&) {}
    virtual void doubleClick(const PointerEvent&) {}
    // Whether a typed point is a click of this mode now.
    virtual bool takesTypedPoint() const { return false; }
    // The drawing tools leave their feedback as drawn at a release; everything else has the
    // window show its result.
    virtual bool keepsFeedbackOnRelease() const { return false; }

    // Leaving the mode, by whatever route: what it keeps on the window between paints is
    // erased, its buffers freed and its states reset. What belongs to the path (the chain of
    // clicks the next element starts from) is not the mode's and stays.
    virtual void cancel() = 0;
    // The vertex markers go in not-xor while the mode's overlay may pass over them again, so
    // that a second drawing takes them away.
    virtual bool overlayOverMarkers() const { return false; }
};

} // namespace korva
