#pragma once
// CMyView: one pattern window, as a coordinator. It owns the features (tools, zoom, files,
// keyboard, machine and grid setting, rulers, background image, selection, Modify, edit,
// clipboard, transforms), hands each the roles of the others it needs, routes commands and
// paints to them, sends the events they subscribed to, and holds the pointer modes: the
// active one gets every pointer message, and modes change through one function that cancels
// the old mode first. It holds no feature's state itself: only what its paints leave behind
// and which mode is in force.

#include "clipboard/ClipboardFeature.h"
#include "context/ModeRegistry.h"
#include "context/Roles.h"
#include "context/ViewContext.h"
#include "edit/EditFeature.h"
#include "files/FilesFeature.h"
#include "image/ImageFeature.h"
#include "keyboard/KeyboardFeature.h"
#include "machine/MachineFeature.h"
#include "modify/ModifyFeature.h"
#include "resources/CommandId.h"
#include "rulers/RulerFeature.h"
#include "select/SelectionFeature.h"
#include "tools/ToolsFeature.h"
#include "transform/TransformFeature.h"
#include "view/PaintState.h"
#include "zoom/ZoomFeature.h"

#include <optional>
#include <vector>

namespace korva {

enum class ScrollBar { Horizontal, Vertical };

class CMyView final : public ViewContext, public ModeRole, public FileSettingsRole {
  public:
    CMyView(CMyDoc& document, ViewHost& viewHost, MachineFamily family = MachineFamily::All);
    CMyView(const CMyView&) = delete;
    CMyView& operator=(const CMyView&) = delete;
    ~CMyView() override;

    CMyDoc& GetDocument() { return doc; }
    const CMyDoc& GetDocument() const { return doc; }
    MachineFamily machineFamily() const { return machineFeature.family(); }

    // --- The features, for the frame and for tests that drive one directly -------------------
    ToolsFeature& tools() { return toolsFeature; }
    const ToolsFeature& tools() const { return toolsFeature; }
    ZoomFeature& zoom() { return zoomFeature; }
    const ZoomFeature& zoom() const { return zoomFeature; }
    FilesFeature& files() { return filesFeature; }
    const FilesFeature& files() const { return filesFeature; }
    KeyboardFeature& keyboard() { return keyboardFeature; }
    const KeyboardFeature& keyboard() const { return keyboardFeature; }
    MachineFeature& machine() { return machineFeature; }
    const MachineFeature& machine() const { return machineFeature; }
    const RulerFeature& rulers() const { return rulerFeature; }
    ImageFeature& image() { return imageFeature; }
    const ImageFeature& image() const { return imageFeature; }
    const EditFeature& edit() const { return editFeature; }
    SelectionFeature& selection() { return selectionFeature; }
    const SelectionFeature& selection() const { return selectionFeature; }
    const ModifyFeature& modify() const { return modifyFeature; }
    const ClipboardFeature& clipboard() const { return clipboardFeature; }
    const PathState& pathEnds() const { return pathState; }
    PathState& pathEnds() { return pathState; }
    const PaintState& paintState() const { return paint; }

    // --- Pointer modes ---------------------------------------------------------------------
    ToolMode toolMode() const override;
    // The mode that gets the pointer now, and the tool under it.
    const PointerMode& activeMode() const { return *active; }
    const PointerMode& toolUnderneath() const { return *tool; }
    // The tool or transform with this code, as its command (or, for the transforms, the
    // command still to come) chooses it.
    void chooseTool(ToolMode code) override;
    void selectTool() override;
    void switchTo(PointerMode& overlay) override;
    void returnToTool() override;
    void endToolKeepingChain() override;
    void escapeTools() override;
    void clickTypedPoint(Point view) override;
    void beginOperation(ToolMode code) override;
    void endOperation() override;

    // --- Lifecycle ---------------------------------------------------------------------------
    // Once, when the window is shown: scroll sizes, rulers shown and told where we are, and
    // the file of a window opened on one read.
    void onInitialUpdate();
    // A page being printed, or the quilting preview in place of the pattern.
    void setPrinting(bool printing) { paint.printingFlag = printing; }
    // The preview switches Modify off.
    void setPreview(bool preview);

    // --- Coordinates ---------------------------------------------------------------------------
    ViewMapping mapping() const override { return zoomFeature.mapping(); }
    // Client pixels to view coordinates: one view unit per pixel, offset by the scroll position.
    Point clientToView(Point client) const;

    // --- Window messages ---------------------------------------------------------------------
    // The paint of the window: credit screen, grid, then the pattern (or the preview).
    void OnDraw(DeviceContext& dc);
    // After the framework scrolled: the rulers take the new position, then a repaint.
    void onScroll(ScrollBar bar);
    // Mouse messages at client positions, with the keys and buttons held.
    void onLeftButtonDown(Point client, KeyFlags flags);
    void onLeftButtonUp(Point client, KeyFlags flags);
    void onRightButtonDown(Point client, KeyFlags flags);
    void onMouseMove(Point client, KeyFlags flags = {});
    void onKeyDown(int virtualKey, KeyFlags flags) { keyboardFeature.onKeyDown(virtualKey, flags); }
    void onKeyUp(int virtualKey, KeyFlags flags) { keyboardFeature.onKeyUp(virtualKey, flags); }
    void onChar(char32_t character) { keyboardFeature.onChar(character); }
    // The framework's context-menu message after a right click, at the cursor's client
    // position, or with none when the keyboard asked for the menu. The menu opens there (5
    // pixels inside the client area's top-left corner from the keyboard) and the chosen
    // command runs in this window.
    void onContextMenu(std::optional<Point> client);

    // --- Commands: each feature answers for its own; the first that knows an id handles it ---
    bool onCommand(CommandId id);
    // The state of a command this window handles, nothing for one it leaves to the frame.
    std::optional<ViewCommandState> commandState(CommandId id) const;

    // Before the pattern is discarded: asks when it is modified; false when the user
    // cancelled or the save failed.
    bool saveModified() { return filesFeature.saveModified(); }
    // The window closes: the mode in force is left as any other route leaves it.
    void onClose();

  private:
    // The command to the feature that offers it.
    bool dispatchCommand(CommandId id);

    // --- ViewContext: what the features see (tests of the window's drawing services reach
    // them through a ViewContext reference) ----------------------------------------------------
    CMyDoc& document() override { return doc; }
    const CMyDoc& document() const override { return doc; }
    ViewHost& host() override { return viewHost; }
    PathState& path() override { return pathState; }
    std::int64_t paintCount() const override { return paint.paintCounter; }
    bool previewShown() const override { return paint.previewMode; }
    void drawSegments(const std::vector<Segment>& segments, const Pen& pen, RasterMode mode) override;
    void drawArcPreview(const double x[3], const double y[3], Point end, bool withMarkers) override;
    void drawVertexMarker(Point at, int radius, bool undoAware) override;
    void drawElement(const PatternElement& element, RasterMode mode) override;
    void notifyRulers(RulerKind kind, Point mouse) override { rulerFeature.notify(kind, mouse); }
    void announce(const ViewEvent& event) override;

    // --- FileSettingsRole ------------------------------------------------------------------
    void takeFileSettings() override;
    void refreshCoordinatePane() override;
    std::optional<PatternSettings> askPatternParameters() override { return machineFeature.askPatternParameters(); }

    // The one way the mode in `slot` (the active mode, or the tool under an overlay)
    // changes: the old mode is cancelled, whatever the route, then the next one entered.
    void replaceMode(PointerMode*& slot, PointerMode& next);
    void switchMode(PointerMode& next);
    // A pointer message at a client point, worked out once for the modes.
    PointerEvent pointerEvent(Point client, KeyFlags keys) const;
    bool overlayActive() const { return active != tool; }

    // The raster mode of the vertex markers: not-xor while a rubber band or a drag may pass
    // over them again, so that a second drawing takes them away; otherwise copy.
    RasterMode markerRasterMode(bool undoAware) const;
    // The status panes of a mouse move: coordinates, prompt and angle.
    void showMousePanes(Point view);
    void setPane(int pane, const std::string& text);
    // The prompt pane for the tool now in force, when the tool has one to show.
    void showToolPrompt();

    CMyDoc& doc;
    ViewHost& viewHost;
    PathState pathState;
    PaintState paint;
    // Where the mouse last moved over the window, in client pixels: the coordinate pane is
    // written anew from it when the setting it is measured in changes.
    std::optional<Point> mouseClient;
    // Declared after what they refer to, and each after the features whose roles it is
    // handed (tools and Modify excepted: Modify hears of a re-route through the chain role).
    ImageFeature imageFeature;
    MachineFeature machineFeature;
    ZoomFeature zoomFeature;
    ToolsFeature toolsFeature;
    ModifyFeature modifyFeature;
    KeyboardFeature keyboardFeature;
    SelectionFeature selectionFeature;
    FilesFeature filesFeature;
    RulerFeature rulerFeature;
    EditFeature editFeature;
    ClipboardFeature clipboardFeature;
    TransformFeature transformFeature;

    ModeRegistry modes;
    std::vector<ViewListener*> listeners;
    PointerMode* tool = nullptr;   // the tool (Select, a drawing tool, a transform)
    PointerMode* active = nullptr; // the tool, or an overlay over it
    // The code of an operation that runs (Undo, Cut, a vertex drag ...), which stands for the
    // mode's meanwhile.
    std::optional<ToolMode> operation;
};

} // namespace korva
