#pragma once
// The collaborations only some features of a pattern window need, each a small interface
// that the feature answering it implements and the window hands, in the constructor, to the
// features that use it. What every feature needs is ViewContext; what many must hear is a
// ViewEvent.

#include "basics/Basics.h"
#include "context/ClickChain.h"
#include "context/PointerMode.h"
#include "context/ViewCodes.h"
#include "model/MachineSettings.h"
#include "platform/DeviceContext.h"
#include "platform/ViewHost.h"

#include <cstdint>
#include <optional>

namespace korva {

// The grid and snapping (the machine feature answers).
class GridRole {
  public:
    virtual ~GridRole() = default;
    // A view point moved to the grid when snapping is in effect.
    virtual void snapPoint(Point& point) const = 0;
    virtual bool gridShown() const = 0;
    // Points move to a grid at all: the grid shows and snapping is on.
    virtual bool snapping() const = 0;
    virtual void showGrid(bool shown) = 0;
};

// The chain of clicks and the drawing tool that goes on from it (the tools feature answers).
class ChainRole {
  public:
    virtual ~ChainRole() = default;
    virtual ClickChain& chain() = 0;
    virtual const ClickChain& chain() const = 0;
    // The chain of the next element starts at a view point: P0, the band and the last click.
    virtual void restartChainAt(Point view) = 0;
    // The same with one click counted: the next click ends an element starting there.
    virtual void continueChainFrom(Point view) = 0;
    // The same exactly at a model point, which a view point rounded at another zoom would miss.
    virtual void continueChainFromModel(Point model) = 0;
    // A click as the drawing tools take it: kept as the raw click, snapped, then through the
    // drawing tool in force.
    virtual void toolClickAt(Point view) = 0;
    // The rubber band of the drawing tool in force to a point already on the grid.
    virtual void drawToolBand(Point position) = 0;
    // A Line from P0 to a model point, whatever the tool was; the Line tool stays.
    virtual void commitLineToModel(Point model) = 0;
    // The pen of the tool in force, as an element drawn with it now would take it.
    virtual Pen currentToolPen() = 0;
    // The chain follows a mouse move at a view point with no band of a drawing tool: the
    // mouse point (snapped while the grid shows and a click is pending) comes back, with
    // whether a paint has wiped what was drawn at the last move.
    virtual Point followMouse(Point view, bool& repainted) = 0;
    // A band from `from`: the one to `eraseTo` taken off, the one to `drawTo` drawn, in
    // not-xor with the tool pen.
    virtual void drawBand(Point from, std::optional<Point> eraseTo, std::optional<Point> drawTo) = 0;
};

// The buffers of a preview that moves points of the pattern (the tools feature answers):
// filled from the grabbed elements, moved in the not-xor preview, freed.
class DragPreviewRole {
  public:
    virtual ~DragPreviewRole() = default;
    virtual void fillDragBuffers() = 0;
    virtual void dragGrabbedPoints(Point to) = 0;
    virtual void releaseDragBuffers() = 0;
};

// The selection (the selection feature answers).
class SelectionRole {
  public:
    virtual ~SelectionRole() = default;
    // Something is selected: what Copy, Cut and Delete act on.
    virtual bool selectionActive() const = 0;
    // Everything deselected, as an operation that consumed the selection does after it.
    virtual void clearSelection() = 0;
    // A click of the Select tool at a raw view point.
    virtual void pickAt(Point click) = 0;
    // Escape's clearing of the Ctrl picks.
    virtual void clearPicks() = 0;
};

// What Modify has under way, which others must respect (the Modify feature answers).
class ModifyRole {
  public:
    virtual ~ModifyRole() = default;
    // Modify is on: the mouse edits vertices instead of drawing.
    virtual bool modifyActive() const = 0;
    // A vertex drag or a re-route waits for its next click.
    virtual bool modifyPending() const = 0;
    // While a re-route runs, the id of the element that what the tools commit goes in front of.
    virtual std::optional<std::int32_t> rerouteBefore() const = 0;
};

// The pointer modes of the window (the window answers).
class ModeRole {
  public:
    virtual ~ModeRole() = default;
    // The code of what the pointer does now: the active mode's, or an operation's while
    // one runs.
    virtual ToolMode toolMode() const = 0;
    // The tool with this code, as its command chooses it. Select cancels whatever mode was
    // active; another tool replaces the tool under Modify or an edit tool and ends an armed
    // zoom.
    virtual void chooseTool(ToolMode code) = 0;
    // The window back in Select after a command that is not a tool of its own (a Save, Show
    // all, a finished transform): a re-route of Modify carries on over it instead.
    virtual void selectTool() = 0;
    // An overlay (an armed zoom, Modify, an edit tool) takes the pointer: the mode in force is
    // cancelled first.
    virtual void switchTo(PointerMode& overlay) = 0;
    // An overlay has ended: the tool under it has the pointer again. The overlay's cancel
    // runs, so whatever it still kept goes.
    virtual void returnToTool() = 0;
    // The tool in force ends as the right button ends it, keeping the chain of the path.
    virtual void endToolKeepingChain() = 0;
    // Escape: an edit tool or Modify goes; otherwise an armed zoom is taken back and the tool
    // ends keeping the chain; the Ctrl picks go.
    virtual void escapeTools() = 0;
    // A typed point as a click of the current tool (never of an armed zoom), in view
    // coordinates; snapped as a mouse click is.
    virtual void clickTypedPoint(Point view) = 0;
    // An operation runs (Undo, Redo, Cut, Paste, a vertex drag): its code is the tool mode
    // meanwhile, and the markers of what an Undo takes off go in not-xor.
    virtual void beginOperation(ToolMode code) = 0;
    virtual void endOperation() = 0;
};

// The machine and grid setting a file brings (the window answers, with the machine feature
// and the zoom).
class FileSettingsRole {
  public:
    virtual ~FileSettingsRole() = default;
    // The setting a file brought in: kept at the first paint, shown on the shared bar,
    // installed; the window shows the new pattern at zoom 1.
    virtual void takeFileSettings() = 0;
    // The coordinate pane written anew for the mouse where it last was, after the setting or
    // the scroll position it was measured in changed.
    virtual void refreshCoordinatePane() = 0;
    // The machine and grid questions before a file is opened: the settings to read it in,
    // nothing when the user cancelled. The document's own stay until the read succeeds.
    virtual std::optional<PatternSettings> askPatternParameters() = 0;
};

// Shift and Ctrl as the key messages left them (the keyboard feature answers).
class KeysRole {
  public:
    virtual ~KeysRole() = default;
    virtual KeyFlags heldModifiers() const = 0;
};

// The background image (the image feature answers).
class ImageRole {
  public:
    virtual ~ImageRole() = default;
    virtual bool backgroundImageShown() const = 0;
    // Back to its start position.
    virtual void moveImageToStart() = 0;
};

// The scrollable size (the zoom feature answers).
class ScrollRole {
  public:
    virtual ~ScrollRole() = default;
    // The scrollable size now in force, in view units.
    virtual Size totalScrollSize() const = 0;
};

} // namespace korva
