#include "view/CMyView.h"

#include "context/ScrollSizes.h"
#include "context/StatusTexts.h"
#include "model/Geometry.h"

namespace korva {

CMyView::CMyView(CMyDoc& document, ViewHost& host, MachineFamily family)
    : doc(document), viewHost(host), machineFeature(*this, family), zoomFeature(*this), toolsFeature(*this),
      filesFeature(*this), keyboardFeature(*this), rulerFeature(*this), imageFeature(*this),
      editFeature(*this), selectionFeature(*this), modifyFeature(*this), clipboardFeature(*this) {}

void CMyView::onInitialUpdate() {
    const PatternSettings& settings = doc.settings();
    const Size scrollSize = initialScrollSize(settings.machineType, settings.grid);
    viewHost.setScrollSizes(scrollSize.width, scrollSize.height);
    rulerFeature.frameKnown();
    viewHost.showRulers(true);
    viewHost.invalidate(true);
    rulerFeature.notify(RulerKind::MouseMove);
    // A window the framework opened on a file reads it now that it can show what it read.
    if (doc.openedFromFile()) filesFeature.loadPatternFile();
}

Point CMyView::clientToView(Point client) const {
    const Point scroll = viewHost.scrollPosition();
    return {saturatingAdd(client.x, scroll.x), saturatingAdd(client.y, scroll.y)};
}

void CMyView::onScroll(ScrollBar bar) {
    rulerFeature.notify(bar == ScrollBar::Vertical ? RulerKind::VerticalScroll : RulerKind::HorizontalScroll);
    viewHost.invalidate(false);
}

// --- Commands --------------------------------------------------------------------------------

void CMyView::setPreview(bool preview) {
    paint.previewMode = preview;
    if (preview) modifyFeature.leave();
}

bool CMyView::onCommand(CommandId id) {
    const bool handled = dispatchCommand(id);
    // A re-route goes on over whatever the command did to the view or moved of the pattern (a
    // zoom, Show all): from where its detour now ends.
    if (modifyFeature.rerouting()) modifyFeature.carryOn();
    return handled;
}

void CMyView::selectTool() {
    // Save puts the window back in Select. A re-route goes on over it from where its detour
    // now ends; whatever else Modify had is left through its one way out, as the Select
    // command leaves it.
    if (modifyFeature.rerouting()) {
        modifyFeature.carryOn();
        return;
    }
    modifyFeature.leave();
    toolsFeature.onCommand(CommandId::Select);
}

bool CMyView::dispatchCommand(CommandId id) {
    // Select turns Modify off, giving up what it had under way.
    if (id == CommandId::Select) modifyFeature.leave();
    if (toolsFeature.commandState(id)) {
        // Choosing a tool takes back an armed zoom: the click that follows is the tool's.
        if (id != CommandId::CurveParameters && id != CommandId::FillParameters) zoomFeature.disarm();
        const bool handled = toolsFeature.onCommand(id);
        // The prompt of the tool left behind goes with it.
        showToolPrompt();
        return handled;
    }
    if (zoomFeature.commandState(id)) return zoomFeature.onCommand(id);
    if (filesFeature.commandState(id)) return filesFeature.onCommand(id);
    if (machineFeature.commandState(id)) return machineFeature.onCommand(id);
    if (rulerFeature.commandState(id)) return rulerFeature.onCommand(id);
    if (editFeature.commandState(id)) return editFeature.onCommand(id);
    if (selectionFeature.commandState(id)) return selectionFeature.onCommand(id);
    if (modifyFeature.commandState(id)) return modifyFeature.onCommand(id);
    if (clipboardFeature.commandState(id)) return clipboardFeature.onCommand(id);
    if (id == CommandId::ImageHome) {
        imageFeature.moveToStart();
        return true;
    }
    return false;
}

std::optional<ViewCommandState> CMyView::commandState(CommandId id) const {
    if (auto state = toolsFeature.commandState(id)) return state;
    if (auto state = zoomFeature.commandState(id)) return state;
    if (auto state = filesFeature.commandState(id)) return state;
    if (auto state = machineFeature.commandState(id)) return state;
    if (auto state = rulerFeature.commandState(id)) return state;
    if (auto state = editFeature.commandState(id)) return state;
    if (auto state = selectionFeature.commandState(id)) return state;
    if (auto state = modifyFeature.commandState(id)) return state;
    if (auto state = clipboardFeature.commandState(id)) return state;
    if (id == CommandId::ImageHome) return ViewCommandState{};
    return std::nullopt;
}

// --- Mouse --------------------------------------------------------------------------------

void CMyView::setPane(int pane, const std::string& text) {
    viewHost.setPaneText(pane, text);
    // The frame may have laid the bar out anew since the last move: every update restates the
    // pane's width and style.
    switch (pane) {
    case StatusPane::promptPane: viewHost.setPaneInfo(pane, 100, PaneStyle::NoBorders); break;
    case StatusPane::coordinatePane: viewHost.setPaneInfo(pane, 140, PaneStyle::Normal); break;
    case StatusPane::anglePane: viewHost.setPaneInfo(pane, 40, PaneStyle::Normal); break;
    default: break;
    }
}

void CMyView::showMousePanes(Point view) {
    const PatternSettings& settings = doc.settings();
    const ViewMapping map = mapping();
    const ToolState& tool = toolsFeature.state();
    setPane(StatusPane::coordinatePane, coordinateText(settings.machineType, settings.grid, view, map.zoomX, map.zoomY));
    if (const int prompt = promptStringId(tool.toolMode, tool.clickCount))
        setPane(StatusPane::promptPane, viewHost.loadString(prompt));
    if (isDrawingTool(tool.toolMode) && tool.clickCount == 1)
        setPane(StatusPane::anglePane, angleText(directionAngle(view.x - tool.clickX[0], view.y - tool.clickY[0]), false));
}

void CMyView::showToolPrompt() {
    const ToolState& tool = toolsFeature.state();
    if (const int prompt = promptStringId(tool.toolMode, tool.clickCount))
        setPane(StatusPane::promptPane, viewHost.loadString(prompt));
}

void CMyView::takeFileSettings() {
    zoomFeature.startNewPattern();
    machineFeature.takeFileSettings();
}

void CMyView::refreshCoordinatePane() {
    if (mouseClient) {
        const PatternSettings& settings = doc.settings();
        const ViewMapping map = mapping();
        setPane(StatusPane::coordinatePane, coordinateText(settings.machineType, settings.grid,
                                                           clientToView(*mouseClient), map.zoomX, map.zoomY));
    }
}

void CMyView::onMouseMove(Point client, KeyFlags flags) {
    mouseClient = client;
    toolsFeature.selectToolPen();
    rulerFeature.notify(RulerKind::MouseMove, client);
    const Point view = clientToView(client);
    toolsFeature.noteMouse(view);
    showMousePanes(view);
    // An armed zoom or view drag takes the mouse; the tool waits with its band where it is.
    if (!toolsTakeMouseFirst() && zoomFeature.armed()) {
        zoomFeature.mouseMove(view);
        return;
    }
    if (modifyTakesMouse()) {
        modifyFeature.mouseMove(view);
        return;
    }
    toolsFeature.mouseMove(view, flags);
    const ToolState& tool = toolsFeature.state();
    // Once snapped, the angle is the band's; without snapping the raw angle stands.
    if (!toolsTakeMouseFirst() && tool.clickCount == 1 && isDrawingTool(tool.toolMode) && gridShown() &&
        machineFeature.state().snapToGrid)
        setPane(StatusPane::anglePane,
                angleText(directionAngle(tool.mousePoint.x - tool.clickX[0], tool.mousePoint.y - tool.clickY[0]), true));
}

void CMyView::onLeftButtonDown(Point client, KeyFlags flags) {
    const Point view = clientToView(client);
    // The click that starts a rectangle zoom or a view drag is the zoom's alone: the tool
    // would otherwise take it as a point of the element.
    if (!toolsFeature.hasEditTool() && zoomFeature.armed()) {
        toolsFeature.selectToolPen();
        zoomFeature.buttonDown(view);
        return;
    }
    if (modifyTakesMouse()) {
        toolsFeature.selectToolPen();
        modifyFeature.leftButtonDown(view);
        return;
    }
    toolsFeature.leftButtonDown(view, flags);
}

void CMyView::onLeftButtonUp(Point client, KeyFlags) {
    toolsFeature.leftButtonUp();
    viewHost.setCapture(false);
    if (zoomFeature.armed()) zoomFeature.buttonUp(clientToView(client));
}

void CMyView::onRightButtonDown(Point client, KeyFlags flags) {
    // The right button takes an armed zoom back before it ends anything else.
    if (!toolsTakeMouseFirst() && zoomFeature.armed()) {
        zoomFeature.disarm();
        return;
    }
    if (modifyTakesMouse()) {
        modifyFeature.rightButtonDown(clientToView(client));
        return;
    }
    toolsFeature.rightButtonDown(clientToView(client), flags);
    // A right button that ended the tool takes its prompt along, mouse moved or not.
    showToolPrompt();
}

void CMyView::onContextMenu(std::optional<Point> client) {
    const std::optional<rc::MenuId> menu = selectionFeature.contextMenu();
    if (!menu) return;
    const Point at = client.value_or(Point{5, 5});
    const int chosen = viewHost.popupMenu(static_cast<int>(*menu), at);
    if (chosen == 0) return;
    const CommandId command = toCommandId(chosen);
    // Only what this window offers and allows: the menu is the user's, the id is the host's.
    if (const std::optional<ViewCommandState> state = commandState(command); state && state->enabled) onCommand(command);
}

KeyFlags CMyView::heldModifiers() const {
    KeyFlags keys;
    keys.shift = keyboardFeature.state().shiftHeld != 0;
    keys.control = keyboardFeature.state().ctrlHeld != 0;
    return keys;
}

void CMyView::clickTypedPoint(Point view) {
    if (!toolsFeature.takesTypedPoint()) return;
    KeyFlags flags;
    flags.leftButton = true;
    // A typed point is a point of the tool, never the corner of a zoom rectangle or a drag;
    // in Modify it is a click of Modify's (a point of a detour, say).
    if (modifyTakesMouse()) {
        toolsFeature.selectToolPen();
        modifyFeature.leftButtonDown(view);
        return;
    }
    toolsFeature.leftButtonDown(view, flags);
}

void CMyView::escapeTools() {
    zoomFeature.disarm();
    toolsFeature.escape();
    showToolPrompt();
}

void CMyView::resetTools() {
    zoomFeature.disarm();
    toolsFeature.reset();
    modifyFeature.reset();
    selectionFeature.forget();
}

void CMyView::dragGrabbedPoints(Point to) {
    // The status panes and the next band go by the point on the drag's grid.
    toolsFeature.noteMouse(to);
    toolsFeature.dragGrabbedPoints(to);
}

} // namespace korva
