#pragma once
// Everything a pattern window's logic needs from the window system, and nothing more: the
// editing code never sees a widget. Tests drive the logic through a scripted host.

#include "platform/DeviceContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korva {

enum class MessageButtons { Ok, OkCancel, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

enum class PaneStyle { Normal, NoBorders, Stretch };

enum class CursorShape { Arrow, Cross, Hand, SizeAll, Wait };

struct FileDialogRequest {
    bool save = false;
    // The framework filter string: "Name (*.ext)|*.ext|...||".
    std::string filter;
    std::string defaultName;
    std::string defaultExtension; // with its dot, e.g. ".qui"; save dialogs append it
    bool overwritePrompt = true;
};

// The combo boxes of the publish bar, by control id.
enum class BarCombo { Machine = 1117, GridSystem = 1119, Format = 1120, Precision = 1121, GridPrecision = 1122 };

// What changed, for the rulers.
enum class RulerKind : int {
    VerticalScroll = 1,
    HorizontalScroll = 2,
    MouseMove = 3, // also the first update
    Setting = 4,   // zoom or coordinate-setting change
};

// What the view passes to the rulers of its frame.
struct RulerUpdate {
    RulerKind kind = RulerKind::MouseMove;
    std::int32_t scrollX = 0;
    std::int32_t scrollY = 0;
    std::int32_t workWidth = 0;
    std::int32_t workHeight = 0;
    float zoomX = 1.0f;
    bool gridEnglish = true;
    int machineType = 1;
    // Where the rulers put their marker (kind 3): the mouse in client pixels of the view,
    // 0, 0 from the initial update.
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
};

// Data of the pattern-parameters dialog: indexes of the two radio groups. Template 196 shows
// both groups; the single-machine families use template 254, which has the grid group only.
struct PatternParameters {
    int machine = 0;           // 0 multi-needle, 1 single-head, 2 rotating-head single
    int grid = 0;              // 0 English, 1 Metric
    bool machineChoice = true; // false: template 254, no machine group
};

// Modifier keys and mouse buttons held during a mouse or key message.
struct KeyFlags {
    bool leftButton = false;
    bool rightButton = false;
    bool shift = false;
    bool control = false;
};

// Data of the curve-parameters dialog (template 147): direction of the arches, chord and height
// in the units the dialog shows for the current setting.
struct CurveParameters {
    int direction = 0; // 0 clockwise, 1 counter-clockwise
    double chord = 0.0;
    double height = 0.0;
};

// Data of the fill-parameters dialog (template 216).
struct FillParametersData {
    int density = 4;          // 1 to 64, in 1/64 inch
    double stitchStep = 4.0;  // 2.0 to 6.0
};

// Data of the free-zoom dialog (template 143): the zoom factors of both axes.
struct FreeZoomData {
    double x = 1.0;
    double y = 1.0;
};

// A range check of a dialog field: the field's control id, its limits, and whether the value
// must be a whole number. The host shows the standard range message and keeps the dialog open.
struct DialogRange {
    int controlId = 0;
    double minimum = 0.0;
    double maximum = 0.0;
    bool integer = false;
};

class ViewHost {
public:
    virtual ~ViewHost() = default;

    // Resources of the interface language in force.
    virtual std::string loadString(int id) const = 0;

    virtual MessageAnswer messageBox(const std::string& text, MessageButtons buttons) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;

    // Status-bar panes by index; a host without a status bar ignores them.
    virtual void setPaneText(int pane, const std::string& text) = 0;
    virtual void setPaneInfo(int pane, int width, PaneStyle style) = 0;

    // The shared publish bar. Setting a selection from the program never runs a handler.
    virtual int barSelection(BarCombo combo) const = 0; // -1 when nothing is selected
    virtual void setBarSelection(BarCombo combo, int index) = 0;
    virtual void enableBarCombo(BarCombo combo, bool enabled) = 0;

    // Modal dialogs over plain data: true on OK (the data then holds the user's choice).
    virtual bool runPatternParameters(PatternParameters& data) = 0;

    // The rulers of the window's frame; a host without rulers ignores both.
    virtual void showRulers(bool show) { (void)show; }
    virtual void notifyRulers(const RulerUpdate& update) = 0;

    virtual Size clientSize() const = 0;
    // The scroll position is the view coordinate of the client area's top-left pixel.
    virtual Point scrollPosition() const = 0;
    virtual void invalidate(bool erase) = 0;
    virtual void invalidateRect(const Rect& rect, bool erase) = 0;
    virtual void scrollTo(std::int32_t x, std::int32_t y) = 0;
    // The scrollable extent in view units (map mode text, default page and line sizes).
    virtual void setScrollSizes(std::int32_t width, std::int32_t height) = 0;
    virtual void setCapture(bool capture) = 0;
    virtual void setCursor(CursorShape shape) = 0;
    virtual void setFocus() = 0;

    // A device context on the window between two paints (rubber bands, markers, previews),
    // or null when there is no window to draw on (the drawing is then skipped);
    // it is prepared for the view: text map mode, window origin at the scroll position. What is
    // drawn on it stays on the window until the next paint.
    virtual std::unique_ptr<DeviceContext> windowDC() = 0;

    // The window's caption and the document's title.
    virtual void setCaption(const std::string& title) = 0;
    // Adds a path to the recent-file list.
    virtual void addRecentFile(const std::string& path) = 0;
    // The data-width question (dialog 264): true on OK, `bigData` then holds the choice.
    virtual bool runDataWidthChoice(bool& bigData) = 0;

    // The parameter dialogs of the curve tools, the fills and the free zoom: true on OK, the
    // data then holds the accepted values. `ranges` are checked on OK, each with the standard
    // range message, before the dialog closes.
    virtual bool runCurveParameters(CurveParameters& data, const std::vector<DialogRange>& ranges) {
        (void)data, (void)ranges;
        return false;
    }
    virtual bool runFillParameters(FillParametersData& data, const std::vector<DialogRange>& ranges) {
        (void)data, (void)ranges;
        return false;
    }
    virtual bool runFreeZoom(FreeZoomData& data, const std::vector<DialogRange>& ranges) {
        (void)data, (void)ranges;
        return false;
    }
    // Runs `work` (a file read) on a worker thread while the windows keep painting; when it
    // takes longer than half a second, a progress dialog named `label` offers Cancel. False
    // when the user cancelled: what the work yields is then not wanted, and the work, which
    // may still be running, must own everything it touches and touch no widget or document.
    // Without a worker thread the work simply runs here.
    virtual bool runWorker(const std::string& label, std::function<void()> work) {
        (void)label;
        work();
        return true;
    }
    // Passes Esc on to the main frame (full screen ends there).
    virtual void escapeToFrame() {}
    // Pops up a menu of the resource set (by its resource id) at a client point of the
    // window and waits for the user: the command id chosen, or 0 when the menu was closed
    // without a choice. Items are greyed and checked as their commands' update state says.
    virtual int popupMenu(int menuId, Point client) {
        (void)menuId, (void)client;
        return 0;
    }
};

} // namespace korva
