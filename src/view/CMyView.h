#pragma once
// CMyView: the editing logic of one pattern window. It holds the view state in groups, each
// defined beside the code that owns it, and reaches the window system only through ViewHost.
// It does not paint (the renderer does), does not read files (the open command does) and
// does not own the publish bar, which the main frame shares among all windows: the view reads
// and sets the bar's selections, and the shell calls the bar handlers on the active view.

#include "generators/CurveState.h"
#include "model/CMyDoc.h"
#include "model/MachineSettings.h"
#include "platform/ViewHost.h"
#include "view/BackgroundImageState.h"
#include "view/CoordinateSetting.h"
#include "view/FileIdentity.h"
#include "view/FillParameters.h"
#include "view/GridState.h"
#include "view/PathState.h"
#include "view/PublishBarState.h"
#include "view/RenderState.h"
#include "view/ToolState.h"
#include "view/ViewMapping.h"
#include "view/ZoomState.h"

#include <cstdint>
#include <optional>

namespace korva {

// The interface language: the one in force (0 built-in, 1 English, 2 Spanish) and the last
// one chosen from the Language menu, which takes effect at the next start.
struct LanguageState {
    std::int32_t languageCode = 0;
    std::int32_t languageChoice = 0;
};

// Kinds of ruler updates.
namespace RulerKind {
inline constexpr int VerticalScroll = 1;
inline constexpr int HorizontalScroll = 2;
inline constexpr int MouseMove = 3; // also the initial update
inline constexpr int Setting = 4;   // zoom or coordinate-setting change
} // namespace RulerKind

enum class ScrollBar { Horizontal, Vertical };

struct ViewCommandState {
    bool enabled = true;
    bool checked = false;
};

class CMyView : public CoordinateSetting,
                public OutputSettings,
                public ZoomState,
                public GridState,
                public ToolState,
                public PathState,
                public NeedleRows,
                public FillParameters,
                public CurveState,
                public FileIdentity,
                public LanguageState,
                public BackgroundImageState,
                public RenderState {
  public:
    // An unknown family is served as the all-machines family.
    CMyView(CMyDoc& document, ViewHost& viewHost, int machineFamily = MachineFamily::All,
            int languageCode = 0);
    CMyView(const CMyView&) = delete;
    CMyView& operator=(const CMyView&) = delete;

    CMyDoc& GetDocument() { return doc; }
    const CMyDoc& GetDocument() const { return doc; }
    int machineFamily() const { return family; }

    // --- Lifecycle ---------------------------------------------------------------------
    // Once, when the window is shown: scroll sizes, rulers shown and told where we are.
    void onInitialUpdate();
    // The paint calls this first: applies the bar once, at the first paint.
    void applyPendingSettings();
    // Puts the view into the setting the publish bar shows (or, for a view whose setting came
    // from a file, shows that setting on the bar), installs its scroll size, grid step and
    // needle-row defaults, scrolls to the origin and takes the focus.
    void applyBarSettings();

    // --- Coordinates ---------------------------------------------------------------------
    ViewMapping mapping() const { return {zoomX, zoomY}; }
    Point modelToView(Point model) const { return mapping().toView(model); }
    Point viewToModel(Point view) const { return mapping().toModel(view); }
    Point viewToModel(double viewX, double viewY) const { return mapping().toModel(viewX, viewY); }
    // Client pixels to view coordinates: one view unit per pixel, offset by the scroll position.
    Point clientToView(Point client) const;
    WorkAreaSize currentWorkArea() const { return workArea(machineType, gridSystem()); }
    // Everything a reader needs to know about the view's settings, and the way back.
    PatternSettings patternSettings() const;
    void takePatternSettings(const PatternSettings& settings);

    // Tells the rulers of the frame what changed; nothing before the initial update, as the
    // view has no frame yet.
    void notifyRulers(int kind, std::int32_t scrollX, std::int32_t scrollY, Point mouse = {});
    // After a scroll: the rulers take the new position, then a repaint without erasing.
    void onScroll(ScrollBar bar);

    // --- Mouse ---------------------------------------------------------------------------
    // The coordinate, prompt and angle texts of a mouse move at a client position.
    void onMouseMove(Point client);
    // Moves a point in view coordinates to the grid when snapping is in effect.
    void snapPoint(Point& point) const;

    // --- Publish bar (the shell calls these on the active view after a user change) -------
    void applyMachineType();
    void applyGridSystem();
    void applyOutputFormat();
    void applyOutputPrecision();
    void applyGridPrecision();
    // What the shared bar must show while this view is active.
    PublishBarState publishBarState() const;
    // Shows publishBarState() on the bar; setting selections runs no handler.
    void showSettingsOnBar();

    // The machine and grid questions of the Open command. False when the user closed the
    // dialog without OK: the Open is abandoned and the view repainted.
    bool askPatternParameters();

    // Command 33002: the background image back to its start position.
    void moveImageToZeroPosition();

    // --- Commands (the shell routes menu, toolbar and accelerator ids here first) --------
    bool onCommand(int id);
    // The state of a command this view handles, nothing for one it leaves to the frame.
    std::optional<ViewCommandState> commandState(int id) const;

    // --- Painting (view/CMyView_Paint.cpp, drawing through the painter in render/) -------
    // The paint of the window: grid, then the pattern (or the quilting preview).
    void OnDraw(DeviceContext& dc);
    // Draws the live elements; true when one was found (currentPoint then follows the last).
    bool drawPattern(DeviceContext& dc);
    // A segment in view coordinates, clipped to visibleRect; the pen ends at (x2, y2).
    void drawClippedSegment(DeviceContext& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The arc through three view points as a polyline ending exactly on `end`; collinear or
    // coincident points draw P1-P2-P3 as two segments. True when it was drawn as an arc.
    bool drawThreePointArc(DeviceContext& dc, const double x[3], const double y[3], Point end);
    // The red vertex disc on a window device context of its own.
    void drawVertexMarker(std::int32_t x, std::int32_t y, int radius, bool undoAware);
    // The arc rubber band of the arc tools.
    void drawArcPreview(const double x[3], const double y[3], std::int32_t endX, std::int32_t endY, bool withMarkers);
    // Moves the grabbed vertices of a Modify drag to (x, y), erasing and redrawing in not-xor.
    void dragGrabbedPoints(std::int32_t x, std::int32_t y);
    // The grid for the current setting, with the pens of the last paint.
    void drawGrid(DeviceContext& dc);
    // Commands 32772 (grid) and 32820 (snap to grid) with their update handlers.
    bool onGridCommand(int id);
    std::optional<ViewCommandState> gridCommandState(int id) const;

    // --- Rulers: command 32946, which the view handles before the frame -----------------
    bool onRulerCommand(int id);
    std::optional<ViewCommandState> rulerCommandState(int id) const;
    // The check mark of the Ruler command: the rulers the initial update shows are on.
    std::int32_t rulerToggle = 1;

    // --- Drawing tools (view/CMyView_Tools.cpp and what it splits into) --------------------
    // Mouse messages at client positions, with the keys and buttons held.
    void onLeftButtonDown(Point client, KeyFlags flags);
    void onLeftButtonUp(Point client, KeyFlags flags);
    void onRightButtonDown(Point client, KeyFlags flags);
    // The mouse move with the keys and buttons held, which an installed edit tool receives;
    // onMouseMove(client) is this with none held.
    void onMouseMove(Point client, KeyFlags flags);
    // The nine tool commands and Select, with their update handlers.
    bool onToolCommand(int id);
    std::optional<ViewCommandState> toolCommandState(int id) const;
    // Ends the current tool as the right button does, keeping the chain of the path.
    void endToolKeepingChain();
    // Commit an element from tool points in view coordinates: a Line, Step or CStep by
    // toolMode from P0 to P1, or an Arc from start through x[1], y[1] to end (endX, endY the
    // integer end the drawing stops at). They draw it, append it with the next id, mark the
    // document modified and discard undone entries; chaining is the caller's.
    void commitStraight(double x0, double y0, double x1, double y1);
    void commitArc(const double x[3], const double y[3], std::int32_t endX, std::int32_t endY);
    // Frees the elements and history records an Undo left undone, then repaints.
    void discardUndone();
    // After a zoom change from the given factors: the pending tool points follow, so that
    // they still stand for the same model points.
    void rescalePendingPoints(float oldZoomX, float oldZoomY);
    // The view owns the installed edit tool. Installing another or removing it deletes the
    // old one, at once or, while one of its own operations runs, when that returns.
    void installEditTool(std::unique_ptr<EditTool> tool);
    void removeEditTool();
    // Sets drawColour and drawPenStyle for the tool in toolMode; returns the pen.
    Pen selectToolPen();
    // Where the tool state machine hands clicks and moves to the transform modes and to
    // Modify; the operations themselves live with those features. Points in view coordinates.
    void translateAll(Point from, Point to);
    void rotatePattern(Point target);
    void mirrorAboutLine(Point p1, Point p2);
    void drawMovePreview(Point mouse, bool eraseFirst);
    void drawRotatePreview(Point mouse, bool eraseFirst);
    void modifyLeftButtonDown(Point view, KeyFlags flags);
    void modifyMouseMove(Point view, KeyFlags flags);
    void modifyRightButtonDown(Point view, KeyFlags flags);
    // The generators (generators/) as the tools call them, with the tool points as doubles:
    // the run of SLine/WLine from P0 to P1, of SCurve/WCurve through P0, P1 to the click, and
    // the armed fill once its second boundary is committed.
    void generateLineCurve(double x0, double y0, double x1, double y1);
    void generateArcCurve(double x0, double y0, double x1, double y1, std::int32_t x2, std::int32_t y2);
    void generateFill();

    // A snapped click in view coordinates through the tool in toolMode; false when the
    // click was ignored (a repeated point, or nothing to do in this state).
    bool toolClick(Point click);

  private:
    bool acceptClick(Point click);
    bool samePatternPoint(Point click, double x, double y) const;
    bool clickStraightTool(Point click);
    bool clickArcTool(Point click);
    bool clickArchTool(Point click);
    bool clickLineCurveTool(Point click);
    void continueAfterCurveRun(Point click);
    bool clickMirrorLine(Point click);
    bool clickMove(Point click);
    bool clickRotate(Point click);
    void chainAfterCommit(Point end);
    void insertCommitted(PatternElement element);
    void drawRubberBand(Point position, bool repainted);
    // Not-xor segments from `from` with the tool pen on one window device context.
    void drawBandSegments(Point from, std::optional<Point> eraseTo, std::optional<Point> drawTo);
    void releasePointBuffers();
    void callEditTool(const std::function<void(EditTool&)>& call);

  public:

    // --- Wave and arch runs (generators/) ------------------------------------------------
    // Command 32892 (curve parameters).
    bool onCurveCommand(int id);
    std::optional<ViewCommandState> curveCommandState(int id) const;
    // The run of the SLine or WLine tool along P0 -> P1 and of the SCurve or WCurve tool along
    // the arc through P0, P1, P2 (view coordinates), chosen by toolMode: each arch committed as
    // an Arc element and drawn, currentPoint moved to the end of the last. The arc run also
    // sets clickCount to 0 and stores P2 as the third tool point. A guide that yields no arch
    // commits nothing and leaves currentPoint alone.
    void generateLineCurve(Point p0, Point p1);
    void generateArcCurve(Point p0, Point p1, Point p2);

    // --- Fills (generators/) -------------------------------------------------------------
    // Commands 32941, 32944, 32949 (arm a fill) and 32945 (fill parameters).
    bool onFillCommand(int id);
    std::optional<ViewCommandState> fillCommandState(int id) const;
    // The tool state machine names each element it commits while a fill is armed; the fill
    // is made from the last two it named, and only while they are still the list's tail.
    void noteFillBoundary(std::int32_t id);
    // generateFill() (declared with the tool state machine above) replaces the two noted
    // boundaries at the tail by the armed fill and its stitches, or disarms the fill and
    // leaves them when they are no longer the tail, are not Lines or Arcs, or a close stitch
    // would pass 9 mm.
    // One stitch in model units: drawn with the tool pen and appended as a Line.
    void commitFillLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The ids of the boundaries named since the fill was armed, the older first.
    std::array<std::int32_t, 2> fillBoundaryIds{};
    std::int32_t fillBoundaryNotes = 0;

    // --- Keyboard (view/CMyView_Keyboard.cpp) ---------------------------------------------
    // Key-down and key-up with the Windows virtual-key code (VK_ESCAPE 27, VK_RETURN 13, VK_LEFT
    // 37 ...); characters as Unicode code points.
    void onKeyDown(int virtualKey, KeyFlags flags);
    void onKeyUp(int virtualKey, KeyFlags flags);
    void onChar(char32_t character);
    // Set while Shift or Ctrl is down; picking reads them.
    std::int32_t shiftHeld = 0;
    std::int32_t ctrlHeld = 0;

  private:
    // Enter: the typed "x,y" becomes a click of the current tool, or stays to be corrected.
    void enterTypedPoint();
    void clickTypedPoint(Point view);
    // The prompt pane and the keyboard pane after a character.
    void showKeyboardPanes();
    void escapeKey();
    // Scrolls by a key as the scroll bars would, the rulers told first.
    void scrollByKey(std::int32_t dx, std::int32_t dy);
    void scrollToEdges(bool farEdges);
    // The picks made with Ctrl belong to the selection code; Escape clears them through this.
    void clearPicksOnEscape();
    // The keys that scale and mirror the background image; the image code acts on them.
    void scaleBackgroundImage(double factor);
    void toggleBackgroundMirror(int mirror);

  public:

    // --- Zoom (view/CMyView_Zoom.cpp) -------------------------------------------------------
    bool onZoomCommand(int id);
    std::optional<ViewCommandState> zoomCommandState(int id) const;
    // The mouse while a rectangle zoom or a view drag is armed (viewDragMode): the left
    // button goes here instead of to the drawing tool, and so do the moves and the release.
    void onViewDragButtonDown(Point view);
    void onViewDragMouseMove(Point view);
    void onViewDragButtonUp(Point view);
    // What those three do: the button starts the rectangle at the click or takes hold of the
    // view; moves with the button held stretch the rectangle; the release zooms to the
    // rectangle or scrolls the view by the drag. Without an armed mode or a held button they
    // do nothing.
    void zoomDragButtonDown(Point view);
    void zoomDragMouseMove(Point view);
    void zoomDragButtonUp(Point view);
    // The scrollable size for the zoom in force (the zoomed size the zoom commands set, or
    // the work area with its margin at zoom 1), then the rulers told and a full repaint.
    void refreshScrollSizes();
    // The scrollable size now in force, in view units.
    Size totalScrollSize() const;

  private:
    void zoomIn();
    void zoomOut();
    void freeZoom();
    void originalSize();
    void toggleShowAll();
    void finishRectangleZoom(Point end);
    void drawZoomFrame();
    // New factors, with the pending tool points carried over to them.
    void setZoom(float newZoomX, float newZoomY);
    // Show all's move of the whole pattern, recorded as a Move.
    void movePatternForShowAll(Point from, Point to);
    void installZoomScrollSize(Size size);

  public:

    // --- Files (view/CMyView_Files.cpp) -------------------------------------------------
    // Commands 57601 (Open), 57603 (Save), 57604 (Save As) with their update handlers.
    bool onFileCommand(int id);
    std::optional<ViewCommandState> fileCommandState(int id) const;
    void onFileOpen();
    // False when the save was cancelled or failed: whatever was about to discard the
    // pattern must stop.
    bool onFileSave();
    bool onFileSaveAs();
    // The reading at the end of the initial update for a window opened on a file.
    void loadPatternFile();
    // Before the pattern is discarded (Open, closing the window or the program): asks when
    // it is modified. False when the user cancelled or the save failed.
    bool saveModified();

  private:
    // Machine type and grid system with what follows from them: scroll size, main grid step
    // and, unless told to keep them, the needle-row distances.
    void installSetting(int type, GridSystem grid, bool resetRowDistances);
    // After a setting change: back to the origin, repainted, rulers told.
    void showSettingChange();
    void setPane(int pane, const std::string& text);

    // --- Files (view/CMyView_Files.cpp): the steps Open, Save and Save As share ---------
    // Reads `path` and, when its reader accepted it, makes it this window's pattern and file;
    // otherwise shows why and leaves the window as it was. Open puts the pattern's minimum
    // corner at the origin, a window opened on a file places it by machine type.
    bool loadFromPath(const std::string& path, bool placeByMachineType);
    // Writes the pattern to `path` with the writer of its extension; false when nothing
    // was saved (and then the pattern and the window's file are as they were).
    bool saveToPath(const std::string& path);
    // What a new pattern in the window starts with: Select, no pending clicks, no armed fill,
    // no interactive tool.
    void resetPatternToolState();

    CMyDoc& doc;
    ViewHost& host;
    int family;
    bool frameKnown = false;
};

} // namespace korva
