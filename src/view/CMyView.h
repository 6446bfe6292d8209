#pragma once
// CMyView: one pattern window, as a coordinator. It owns the features (tools, zoom, files,
// keyboard, machine and grid setting, rulers, background image), routes the mouse, keys,
// commands and paints to them, and implements the ViewContext through which they reach the
// document, the window system, the view transform, the shared ends of the path and each
// other. It holds no feature's state itself: only what its paints leave behind.

#include "clipboard/ClipboardFeature.h"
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
#include "view/PaintState.h"
#include "zoom/ZoomFeature.h"

#include <optional>

namespace korva {

enum class ScrollBar { Horizontal, Vertical };

class CMyView final : public ViewContext {
  public:
    CMyView(CMyDoc& document, ViewHost& viewHost, MachineFamily family = MachineFamily::All);
    CMyView(const CMyView&) = delete;
    CMyView& operator=(const CMyView&) = delete;

    CMyDoc& GetDocument() { return doc; }
    const CMyDoc& GetDocument() const { return doc; }
    MachineFamily machineFamily() const override { return machineFeature.family(); }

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

  private:
    // The command to the feature that offers it.
    bool dispatchCommand(CommandId id);

    // --- ViewContext: what the features see (tests of the window's drawing services reach
    // them through a ViewContext reference) -------------------------------------------------------------------------
    CMyDoc& document() override { return doc; }
    const CMyDoc& document() const override { return doc; }
    ViewHost& host() override { return viewHost; }
    PathState& path() override { return pathState; }
    std::int64_t paintCount() const override { return paint.paintCounter; }
    void drawSegments(const std::vector<Segment>& segments, const Pen& pen, RasterMode mode) override;
    void drawArcPreview(const double x[3], const double y[3], Point end, bool withMarkers) override;
    void drawVertexMarker(Point at, int radius, bool undoAware) override;
    void drawElement(const PatternElement& element, RasterMode mode) override;
    void notifyRulers(RulerKind kind, Point mouse) override { rulerFeature.notify(kind, mouse); }
    void snapPoint(Point& point) const override { machineFeature.snapPoint(point); }
    bool gridShown() const override { return machineFeature.state().showGrid; }
    bool snapping() const override { return machineFeature.state().showGrid && machineFeature.state().snapToGrid; }
    void showGrid(bool shown) override { machineFeature.setGridShown(shown); }
    Size totalScrollSize() const override { return zoomFeature.totalScrollSize(); }
    ToolMode toolMode() const override { return toolsFeature.state().toolMode; }
    void enterToolMode(ToolMode mode) override { toolsFeature.enterMode(mode); }
    int clickCount() const override { return toolsFeature.state().clickCount; }
    void zoomChanged(float oldZoomX, float oldZoomY) override { toolsFeature.rescalePendingPoints(oldZoomX, oldZoomY); }
    void endToolKeepingChain() override { toolsFeature.endToolKeepingChain(); }
    void selectTool() override;
    void escapeTools() override;
    void resetTools() override;
    void restartChainAt(Point view) override { toolsFeature.restartChainAt(view); }
    void clickTypedPoint(Point view) override;
    Pen currentToolPen() override { return toolsFeature.selectToolPen(); }
    void takeFileSettings() override;
    void refreshCoordinatePane() override;
    std::optional<PatternSettings> askPatternParameters() override { return machineFeature.askPatternParameters(); }
    void moveImageToStart() override { imageFeature.moveToStart(); }
    bool selectionActive() const override { return selectionFeature.active(); }
    void clearSelection() override { selectionFeature.deselectAll(); }
    bool previewShown() const override { return paint.previewMode; }
    bool modifyActive() const override { return modifyFeature.on(); }
    bool modifyPending() const override { return modifyFeature.pending(); }
    std::optional<std::int32_t> rerouteBefore() const override { return modifyFeature.rerouteBefore(); }
    void toolClickAt(Point view) override { toolsFeature.clickAt(view); }
    void continueChainFrom(Point view) override { toolsFeature.continueChainFrom(view); }
    void continueChainFromModel(Point model) override { toolsFeature.continueChainFromModel(model); }
    void drawToolBand(Point position) override { toolsFeature.drawBandTo(position); }
    void commitLineToModel(Point model) override { toolsFeature.commitLineToModel(model); }
    void fillDragBuffers() override { toolsFeature.fillDragBuffers(); }
    void dragGrabbedPoints(Point to) override;
    void releaseDragBuffers() override { toolsFeature.releasePointBuffers(); }
    void pickAt(Point click) override { selectionFeature.pick(click); }
    void clearPicks() override { selectionFeature.clearPicks(); }
    KeyFlags heldModifiers() const override;
    bool backgroundImageShown() const override { return imageFeature.shown(); }

    // An edit tool, then Modify, take the mouse before an armed zoom and the drawing tools.
    bool toolsTakeMouseFirst() const { return toolsFeature.hasEditTool() || modifyFeature.on(); }
    bool modifyTakesMouse() const { return !toolsFeature.hasEditTool() && modifyFeature.on(); }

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
    // Declared after what they refer to: each feature sees the window through ViewContext.
    MachineFeature machineFeature;
    ZoomFeature zoomFeature;
    ToolsFeature toolsFeature;
    FilesFeature filesFeature;
    KeyboardFeature keyboardFeature;
    RulerFeature rulerFeature;
    ImageFeature imageFeature;
    EditFeature editFeature;
    SelectionFeature selectionFeature;
    ModifyFeature modifyFeature;
    ClipboardFeature clipboardFeature;
};

} // namespace korva
