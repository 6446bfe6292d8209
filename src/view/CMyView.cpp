#include "view/CMyView.h"

#include "context/ScrollSizes.h"
#include "context/StatusTexts.h"
#include "model/Geometry.h"

namespace korva {

CMyView::CMyView(CMyDoc& document, ViewHost& host, MachineFamily family)
    : doc(document), viewHost(host), imageFeature(*this), machineFeature(*this, family, imageFeature),
      zoomFeature(*this, *this, machineFeature), toolsFeature(*this, machineFeature, *this),
      modifyFeature(*this, toolsFeature, toolsFeature, machineFeature, *this),
      keyboardFeature(*this, *this, toolsFeature, zoomFeature),
      selectionFeature(*this, toolsFeature, keyboardFeature, imageFeature, *this),
      filesFeature(*this, *this, toolsFeature, *this), rulerFeature(*this),
      editFeature(*this, *this, toolsFeature, modifyFeature),
      clipboardFeature(*this, selectionFeature, modifyFeature, toolsFeature, *this),
      transformFeature(*this, toolsFeature, toolsFeature, *this) {
    toolsFeature.followReroutes(modifyFeature);
    selectionFeature.registerModes(modes);
    toolsFeature.registerModes(modes);
    transformFeature.registerModes(modes);
    listeners = {&toolsFeature, &modifyFeature, &selectionFeature, &rulerFeature};
    tool = modes.byCode(ToolMode::Select);
    active = tool;
}

// The window goes without cancelling anything: onClose() has left the mode while the host
// could still show it, and what a mode would erase goes with the window.
CMyView::~CMyView() = default;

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

void CMyView::onClose() { switchMode(*modes.byCode(ToolMode::Select)); }

bool CMyView::onCommand(CommandId id) {
    const bool handled = dispatchCommand(id);
    // A re-route goes on over whatever the command did to the view or moved of the pattern (a
    // zoom, Show all): from where its detour now ends.
    if (modifyFeature.rerouting()) modifyFeature.carryOn();
    return handled;
}

bool CMyView::dispatchCommand(CommandId id) {
    if (PointerMode* mode = modes.byCommand(id)) {
        chooseTool(*mode->code());
        // The prompt of the tool left behind goes with it.
        showToolPrompt();
        return true;
    }
    if (toolsFeature.commandState(id)) return toolsFeature.onCommand(id);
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
    if (const PointerMode* mode = modes.byCommand(id))
        // Select is not checked while Modify has the pointer.
        return ViewCommandState{true, toolMode() == mode->code() &&
                                          (id != CommandId::Select || !modifyFeature.on())};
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

// --- Modes ------------------------------------------------------------------------------------

ToolMode CMyView::toolMode() const {
    return operation ? *operation : tool->code().value_or(ToolMode::Select);
}

void CMyView::replaceMode(PointerMode*& slot, PointerMode& next) {
    PointerMode& old = *slot;
    // A tool comes back from under an overlay as it was; any other change starts the next
    // mode after the tool it replaces.
    const std::optional<ToolMode> previous =
        &next == tool && old.code() == std::nullopt
            ? std::nullopt
            : std::optional<ToolMode>(tool->code().value_or(ToolMode::Select));
    old.cancel();
    operation.reset();
    slot = &next;
    if (next.isTool()) tool = &next;
    next.enter(previous);
    announce({ViewEvent::Kind::ModeChanged, 1.0f, 1.0f, toolMode()});
}

void CMyView::switchMode(PointerMode& next) { replaceMode(active, next); }

void CMyView::chooseTool(ToolMode code) {
    PointerMode* next = modes.byCode(code);
    if (next == nullptr) return;
    // Modify stays over another drawing tool: it is what a re-route draws with. Select
    // leaves it; an armed zoom and an edit tool give way to any tool.
    if (modifyFeature.on() && code != ToolMode::Select && active == &modifyFeature.mode())
        replaceMode(tool, *next);
    else
        switchMode(*next);
}

void CMyView::selectTool() {
    // A re-route goes on over a Save or Show all from where its detour now ends; anything
    // else Modify had goes as the Select command takes it.
    if (modifyFeature.rerouting()) {
        modifyFeature.carryOn();
        return;
    }
    chooseTool(ToolMode::Select);
}

void CMyView::switchTo(PointerMode& overlay) { switchMode(overlay); }

void CMyView::returnToTool() {
    if (overlayActive()) switchMode(*tool);
}

void CMyView::endToolKeepingChain() {
    if (toolMode() == ToolMode::Select && !overlayActive()) return;
    toolsFeature.endChain();
    switchMode(*modes.byCode(ToolMode::Select));
}

void CMyView::escapeTools() {
    // An edit tool goes; an armed zoom is taken back and the tool under it ends too. Modify,
    // with whatever it has under way, and the tool it draws with are left alone.
    if (active != &modifyFeature.mode()) {
        const bool zoomArmed = active == &zoomFeature.dragMode();
        const bool otherOverlay = overlayActive() && !zoomArmed;
        returnToTool();
        if (!otherOverlay && toolMode() != ToolMode::Select) endToolKeepingChain();
    }
    // The Ctrl picks go with the rest of the selection.
    selectionFeature.clearPicks();
    showToolPrompt();
}

void CMyView::beginOperation(ToolMode code) {
    operation = code;
    announce({ViewEvent::Kind::ModeChanged, 1.0f, 1.0f, toolMode()});
}

void CMyView::endOperation() {
    if (!operation) return;
    operation.reset();
    announce({ViewEvent::Kind::ModeChanged, 1.0f, 1.0f, toolMode()});
}

void CMyView::announce(const ViewEvent& event) {
    for (ViewListener* listener : listeners)
        listener->onViewEvent(event);
    switch (event.kind) {
    case ViewEvent::Kind::PatternReplaced:
        // What the modes held is forgotten by now; Select starts the new pattern.
        switchMode(*modes.byCode(ToolMode::Select));
        break;
    case ViewEvent::Kind::ZoomChanged:
        // What the mode in force holds in view points is stale: it is cancelled and entered
        // again at the new zoom. An edit tool goes (its cancel removes it), and the armed
        // zoom goes only with a rectangle still held, not when its own rectangle zoomed. A
        // re-route keeps its points in model units and carries on.
        if (active == &modifyFeature.mode() && modifyFeature.rerouting()) {
            modifyFeature.carryOn();
        } else if (active == &zoomFeature.dragMode()) {
            if (zoomFeature.state().viewDragHeld) returnToTool();
        } else if (active == &toolsFeature.editToolMode()) {
            returnToTool();
        } else {
            switchMode(*active);
        }
        break;
    case ViewEvent::Kind::SettingsChanged:
    case ViewEvent::Kind::ModeChanged: break;
    }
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
    const ToolState& state = toolsFeature.state();
    setPane(StatusPane::coordinatePane,
            coordinateText(settings.machineType, settings.grid, view, map.zoomX, map.zoomY));
    if (const int prompt = promptStringId(state.toolMode, state.clickCount))
        setPane(StatusPane::promptPane, viewHost.loadString(prompt));
    if (isDrawingTool(state.toolMode) && state.clickCount == 1)
        setPane(StatusPane::anglePane,
                angleText(directionAngle(view.x - state.clickX[0], view.y - state.clickY[0]), false));
}

PointerEvent CMyView::pointerEvent(Point client, KeyFlags keys) const {
    PointerEvent event;
    event.view = clientToView(client);
    event.snapped = event.view;
    machineFeature.snapPoint(event.snapped);
    event.model = mapping().toModel(event.snapped);
    event.keys = keys;
    return event;
}

void CMyView::showToolPrompt() {
    const ToolState& state = toolsFeature.state();
    if (const int prompt = promptStringId(state.toolMode, state.clickCount))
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
    const PointerEvent event = pointerEvent(client, flags);
    toolsFeature.noteMouse(event.view);
    showMousePanes(event.view);
    active->move(event);
    const ToolState& state = toolsFeature.state();
    // Once snapped, the angle is the band's; without snapping the raw angle stands.
    if (!overlayActive() && state.clickCount == 1 && isDrawingTool(state.toolMode) &&
        machineFeature.snapping())
        setPane(StatusPane::anglePane, angleText(directionAngle(state.mousePoint.x - state.clickX[0],
                                                                state.mousePoint.y - state.clickY[0]),
                                                 true));
}

void CMyView::onLeftButtonDown(Point client, KeyFlags flags) {
    toolsFeature.selectToolPen();
    active->press(pointerEvent(client, flags));
}

void CMyView::onLeftButtonUp(Point client, KeyFlags flags) {
    // The drawing tools leave their feedback as drawn; everything else shows its result.
    const PointerMode& shown = active == &modifyFeature.mode() ? *active : *tool;
    if (!doc.empty() && !shown.keepsFeedbackOnRelease()) viewHost.invalidate(true);
    viewHost.setCapture(false);
    active->release(pointerEvent(client, flags));
}

void CMyView::onRightButtonDown(Point client, KeyFlags flags) {
    // The right button of a tool may end it: its prompt goes along, mouse moved or not.
    const bool onTool = !overlayActive();
    active->rightButton(pointerEvent(client, flags));
    if (onTool) showToolPrompt();
}

void CMyView::onContextMenu(std::optional<Point> client) {
    const std::optional<rc::MenuId> menu = selectionFeature.contextMenu();
    if (!menu) return;
    const Point at = client.value_or(Point{5, 5});
    const int chosen = viewHost.popupMenu(static_cast<int>(*menu), at);
    if (chosen == 0) return;
    const CommandId command = toCommandId(chosen);
    // Only what this window offers and allows: the menu is the user's, the id is the host's.
    if (const std::optional<ViewCommandState> state = commandState(command); state && state->enabled)
        onCommand(command);
}

void CMyView::clickTypedPoint(Point view) {
    if (!tool->takesTypedPoint()) return;
    KeyFlags flags;
    flags.leftButton = true;
    PointerEvent event;
    event.view = view;
    event.snapped = view;
    machineFeature.snapPoint(event.snapped);
    event.model = mapping().toModel(event.snapped);
    event.keys = flags;
    toolsFeature.selectToolPen();
    // A typed point is a point of the tool, never the corner of a zoom rectangle or a drag;
    // in Modify it is a click of Modify's (a point of a detour, say).
    if (active == &zoomFeature.dragMode())
        tool->press(event);
    else
        active->press(event);
}

} // namespace korva
