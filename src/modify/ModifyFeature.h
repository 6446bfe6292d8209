#pragma once
// Modify: the vertices of the pattern under the mouse. A click grabs the vertices within
// reach of it (a shared vertex is grabbed on both elements), the mouse drags them in a
// not-xor preview and the next click drops them on a fixed grid. With a drawing tool, a
// click on the start of an element re-routes the path instead: what the tool draws goes in
// front of that element until the right button closes the detour back to its end and takes
// the element out. Clicking the end of the path with a drawing tool leaves Modify and drawing
// goes on there. This feature owns the Modify state; the drawing, the drag preview and the
// rubber bands are the tools', the pattern changes are the document's, reached through
// ViewContext. It does not pick or select elements.

#include "context/Roles.h"
#include "context/ViewContext.h"
#include "modify/ModifyMode.h"
#include "resources/CommandId.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace korva {

struct ModifyState {
    bool modifyMode = false;
    // Vertices are grabbed and follow the mouse until the drop click.
    bool vertexGrabbed = false;
    // A re-route runs: the tools commit in front of the element `insertPosition` names.
    bool insertMode = false;
    // The id of the element the re-route replaces (by identity: the list changes around it).
    std::int32_t insertPosition = 0;
    // The id the detour's first element takes: the re-route's record names them all.
    std::int32_t firstDetourId = 0;
    // 2 while grabbed vertices follow the mouse, until the drop click; 0 otherwise.
    std::int32_t dragPhase = 0;
    // The start and end of the element the re-route replaces, in model units: a zoom leaves
    // them as they are, and a Save or Show all that moves the pattern is followed from the
    // element itself.
    Point grabbedStart{};
    Point grabbedEnd{};
    // The drawing tool the re-route was begun with.
    ToolMode rerouteTool = ToolMode::Line;
    // The grabbed elements by id and which vertex of each was grabbed.
    std::unordered_map<std::int32_t, CMyDoc::Vertex> grabbed;
};

class ModifyFeature final : public ModifyRole, public ViewListener {
  public:
    ModifyFeature(ViewContext& context, ChainRole& chainRole, DragPreviewRole& previewRole,
                  GridRole& gridRole, ModeRole& modeRole)
        : ctx(context), chain(chainRole), preview(previewRole), grid(gridRole), modes(modeRole) {}
    ModifyFeature(const ModifyFeature&) = delete;
    ModifyFeature& operator=(const ModifyFeature&) = delete;

    const ModifyState& state() const { return modify; }
    bool on() const { return modify.modifyMode; }
    ModifyMode& mode() { return pointerMode; }
    const ModifyMode& mode() const { return pointerMode; }

    // --- ModifyRole ------------------------------------------------------------------------------
    bool modifyActive() const override { return on(); }
    bool modifyPending() const override { return pending(); }
    // A drag or a re-route waits for its next click.
    bool pending() const { return modify.dragPhase == 2 || modify.insertMode; }
    bool rerouting() const { return modify.insertMode; }
    // A re-route goes on after a command that moved the view or the pattern: the replaced
    // element is found where it now is, the drawing tool is back if a Save put Select in its
    // place, and the next element starts where the detour now ends.
    void carryOn();
    std::optional<std::int32_t> rerouteBefore() const override {
        return modify.insertMode ? std::optional<std::int32_t>(modify.insertPosition) : std::nullopt;
    }

    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;

    // The mouse at view points, while Modify is on and no edit tool takes it.
    void leftButtonDown(Point view);
    void mouseMove(Point view);
    void rightButtonDown(Point view);

    // Modify goes off; a drag or re-route under way is given up first.
    void leave();
    // A new pattern in the window: Modify off and all its state forgotten without touching
    // the document, whose elements are no longer the ones grabbed.
    void reset();
    void onViewEvent(const ViewEvent& event) override {
        if (event.kind == ViewEvent::Kind::PatternReplaced) reset();
    }

    // Its mode entered and left.
    void turnOn() { modify.modifyMode = true; }
    void turnOff();

  private:
    // Marks what lies within reach of the click; may start a re-route or end Modify when
    // `asTool` (a drawing tool is in force and this click is not a drop).
    void grabTest(Point click, bool asTool);
    void beginDrag();
    void drop(Point click);
    void closeReroute();
    // Gives up a drag or re-route under way: grab marks back to normal, buffers freed,
    // flags cleared, the tools back at the end of the path.
    void cancelPending();
    void forgetGrabs();
    // A point rounded down to the drag's fixed grid (8 units English, 10 Metric) when the
    // grid shows and snapping is on.
    Point onDragGrid(Point view) const;
    // The square outline shown around a grabbed vertex.
    void drawGrabSquare(Point at);

    ViewContext& ctx;
    ChainRole& chain;
    DragPreviewRole& preview;
    GridRole& grid;
    ModeRole& modes;
    ModifyState modify;
    ModifyMode pointerMode{*this};
    // The paint count the drag preview last drew after: a paint since has put the grabbed
    // elements back where the document has them.
    std::int64_t dragPaintCount = -1;
};

} // namespace korva
