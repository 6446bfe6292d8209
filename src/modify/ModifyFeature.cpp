#include "modify/ModifyFeature.h"

#include "model/Geometry.h"
#include "settings/ColourSettings.h"

#include <cmath>
#include <unordered_set>

namespace korva {

namespace {

// How far from a vertex a click still grabs it, in view units on each axis.
constexpr double grabReach = 5.0;

bool withinReach(Point click, Point model, const ViewMapping& map) {
    const double x = static_cast<double>(model.x) * static_cast<double>(map.zoomX);
    const double y = static_cast<double>(model.y) * static_cast<double>(map.zoomY);
    return std::fabs(click.x - x) <= grabReach && std::fabs(click.y - y) <= grabReach;
}

} // namespace

// --- Command ------------------------------------------------------------------------------

bool ModifyFeature::onCommand(CommandId id) {
    if (id != CommandId::Modify) return false;
    // There is nothing to modify on an empty pattern or in the quilting preview.
    if (modify.modifyMode || ctx.document().empty() || ctx.previewShown())
        leave();
    else
        modes.switchTo(pointerMode);
    return true;
}

std::optional<ViewCommandState> ModifyFeature::commandState(CommandId id) const {
    if (id != CommandId::Modify) return std::nullopt;
    return ViewCommandState{true, modify.modifyMode && !ctx.previewShown()};
}

// --- Mouse --------------------------------------------------------------------------------

void ModifyFeature::leftButtonDown(Point view) {
    if (ctx.document().empty()) return;
    // A re-route takes every click as a point of the detour; nothing is grabbed meanwhile.
    if (modify.insertMode) {
        chain.toolClickAt(view);
        return;
    }
    const bool dropping = modify.dragPhase == 2;
    // The drop click grabs too: vertices within reach of the drop point go there as well.
    grabTest(view, !dropping);
    if (!modify.modifyMode || modify.insertMode) return;
    if (dropping)
        drop(view);
    else if (!modify.grabbed.empty())
        beginDrag();
}

void ModifyFeature::mouseMove(Point view) {
    if (modify.vertexGrabbed && modify.dragPhase == 2) {
        // A paint since the last preview drew the grabbed elements where the document has
        // them: the preview starts again from there.
        if (ctx.paintCount() != dragPaintCount) {
            preview.fillDragBuffers();
            dragPaintCount = ctx.paintCount();
        }
        // The status panes and the next band go by the point on the drag's grid.
        chain.chain().mousePoint = onDragGrid(view);
        preview.dragGrabbedPoints(onDragGrid(view));
        return;
    }
    if (modify.insertMode && chain.chain().clickCount != 0) chain.drawToolBand(onDragGrid(view));
}

void ModifyFeature::rightButtonDown(Point) {
    if (modify.insertMode) closeReroute();
}

// --- Grab, drag, drop ---------------------------------------------------------------------

void ModifyFeature::grabTest(Point click, bool asTool) {
    const CMyDoc& doc = ctx.document();
    const ViewMapping map = ctx.mapping();
    const bool drawingTool = asTool && isDrawingTool(modes.toolMode());
    // The end of the path: the last element that shows.
    std::int32_t lastLiveId = 0;
    for (auto entry = doc.elements().rbegin(); entry != doc.elements().rend() && lastLiveId == 0; ++entry)
        if (const PatternElement* element = liveDrawable(*entry)) lastLiveId = element->id;

    // The drop click only adds: an element already grabbed keeps the vertex it was grabbed
    // by, and a vertex it shares with the element before or after it stays with it, or the
    // drop would pull the path apart there.
    const bool dropping = modify.dragPhase == 2;
    std::unordered_set<std::int32_t> tiedStarts;
    std::unordered_set<std::int32_t> tiedEnds;
    if (dropping) {
        const PatternElement* previous = nullptr;
        for (const Entry& entry : doc.elements()) {
            const PatternElement* element = liveDrawable(entry);
            if (element == nullptr) continue;
            if (previous != nullptr && previous->end() == element->start()) {
                if (modify.grabbed.count(previous->id) != 0) tiedStarts.insert(element->id);
                if (modify.grabbed.count(element->id) != 0) tiedEnds.insert(previous->id);
            }
            previous = element;
        }
    }

    std::unordered_map<std::int32_t, std::int32_t> marks;
    std::vector<Point> squares;
    bool walkGrabbed = false;
    bool reroute = false;
    for (const Entry& entry : doc.elements()) {
        // A start or a through point ends the walk; an end does not, so that the start of
        // the element after it, at the same place, is grabbed with it.
        if (walkGrabbed) break;
        const PatternElement* element = liveDrawable(entry);
        if (element == nullptr) continue;
        const std::int32_t id = element->id;
        if (dropping && modify.grabbed.count(id) != 0) continue;
        if (withinReach(click, element->start(), map) && tiedStarts.count(id) == 0) {
            squares.push_back(map.toView(element->start()));
            marks[id] = ElementState::GrabbedStart;
            modify.grabbed[id] = CMyDoc::Vertex::Start;
            walkGrabbed = true;
            if (drawingTool) {
                reroute = true;
                modify.insertPosition = id;
                modify.firstDetourId = doc.elementCounter() + 1;
                modify.grabbedStart = element->start();
                modify.grabbedEnd = element->end();
                modify.rerouteTool = modes.toolMode();
            }
            continue;
        }
        const bool atEnd = withinReach(click, element->end(), map) && tiedEnds.count(id) == 0;
        if (atEnd) {
            squares.push_back(map.toView(element->end()));
            marks[id] = ElementState::GrabbedEnd;
            modify.grabbed[id] = CMyDoc::Vertex::End;
        }
        if (isCurve(element->kind) && withinReach(click, element->points[1], map)) {
            squares.push_back(map.toView(element->points[1]));
            marks[id] = ElementState::GrabbedThrough;
            modify.grabbed[id] = CMyDoc::Vertex::Through;
            walkGrabbed = true;
        }
        if (atEnd && !walkGrabbed && drawingTool && id == lastLiveId) {
            // The end of the path with a drawing tool: Modify ends and drawing goes on there.
            leave();
            if (ctx.path().currentPointSet()) chain.continueChainFrom(ctx.path().currentPoint());
            return;
        }
    }
    ctx.document().markLive(marks);
    for (const Point& square : squares)
        drawGrabSquare(square);
    if (!reroute) return;
    modify.insertMode = true;
    chain.continueChainFromModel(modify.grabbedStart);
}

void ModifyFeature::beginDrag() {
    modes.beginOperation(ToolMode::PointDrag);
    preview.fillDragBuffers();
    dragPaintCount = ctx.paintCount();
    modify.vertexGrabbed = true;
    modify.dragPhase = 2;
}

void ModifyFeature::drop(Point click) {
    const Point at = onDragGrid(click);
    const ViewMapping map = ctx.mapping();
    const std::vector<CMyDoc::MovedVertex> moved =
        ctx.document().dropVertices(modify.grabbed, map.toModel(at));
    modify.grabbed.clear();
    modify.vertexGrabbed = false;
    modify.dragPhase = 0;
    preview.releaseDragBuffers();

    // The ends of the path go with the vertices that were on them.
    PathState& path = ctx.path();
    bool endMoved = false;
    for (const CMyDoc::MovedVertex& vertex : moved) {
        const Point from = map.toView(vertex.from);
        if (vertex.vertex == CMyDoc::Vertex::Start && path.hasStartPoint() && from == path.startPoint())
            path.setStartPoint(at);
        if (vertex.vertex == CMyDoc::Vertex::End && path.currentPointSet() && from == path.currentPoint()) {
            path.setCurrentPoint(at);
            endMoved = true;
        }
    }
    if (endMoved)
        chain.continueChainFrom(at);
    else if (path.currentPointSet())
        chain.restartChainAt(path.currentPoint());
}

void ModifyFeature::carryOn() {
    if (!modify.insertMode) return;
    const PatternElement* replaced = nullptr;
    const PatternElement* before = nullptr;
    for (const Entry& entry : ctx.document().elements()) {
        const PatternElement* element = liveDrawable(entry);
        if (element == nullptr) continue;
        if (element->id == modify.insertPosition) {
            replaced = element;
            break;
        }
        before = element;
    }
    if (replaced == nullptr) {
        cancelPending();
        return;
    }
    modify.grabbedStart = replaced->start();
    modify.grabbedEnd = replaced->end();
    if (!isDrawingTool(modes.toolMode())) modes.chooseTool(modify.rerouteTool);
    // An element under construction keeps the points it has.
    if (chain.chain().clickCount > 1) return;
    // The detour is what lies in front of the replaced element since the re-route began.
    const bool detourDrawn = before != nullptr && before->id >= modify.firstDetourId;
    chain.continueChainFromModel(detourDrawn ? before->end() : modify.grabbedStart);
}

void ModifyFeature::closeReroute() {
    // The detour goes back to the end of the element it replaces, wherever that now is, in
    // front of it as before.
    carryOn();
    if (!modify.insertMode) return;
    chain.commitLineToModel(modify.grabbedEnd);
    CMyDoc& doc = ctx.document();
    // The replaced element stays in the list, hidden, so that an Undo can bring it back.
    doc.replaceWithDetour(modify.insertPosition, modify.firstDetourId);
    // Only what shows loses its mark: hidden elements stay hidden.
    doc.setLiveStates(ElementState::Normal);
    modify.grabbed.clear();
    modify.insertMode = false;
    modify.insertPosition = 0;
    if (ctx.path().currentPointSet()) chain.continueChainFrom(ctx.path().currentPoint());
    ctx.host().invalidate(true);
}

// --- Leaving ------------------------------------------------------------------------------

void ModifyFeature::forgetGrabs() {
    if (modify.grabbed.empty()) return;
    std::unordered_map<std::int32_t, std::int32_t> normal;
    for (const auto& grab : modify.grabbed)
        normal.emplace(grab.first, ElementState::Normal);
    ctx.document().markLive(normal);
    modify.grabbed.clear();
}

void ModifyFeature::cancelPending() {
    if (!pending() && modify.grabbed.empty()) return;
    forgetGrabs();
    if (modes.toolMode() == ToolMode::PointDrag) modes.endOperation();
    modify.vertexGrabbed = false;
    modify.insertMode = false;
    modify.insertPosition = 0;
    modify.dragPhase = 0;
    preview.releaseDragBuffers();
    // The next element starts at the end of the path again, not where a detour stopped.
    if (ctx.path().currentPointSet()) chain.continueChainFrom(ctx.path().currentPoint());
    ctx.host().invalidate(true);
}

void ModifyFeature::leave() {
    if (modify.modifyMode)
        modes.returnToTool();
    else
        turnOff();
}

void ModifyFeature::turnOff() {
    cancelPending();
    if (!modify.modifyMode) return;
    modify.modifyMode = false;
    // The markers go back to being drawn for good.
    ctx.host().invalidate(true);
}

void ModifyFeature::reset() {
    modify = ModifyState{};
    dragPaintCount = -1;
}

// --- Helpers ------------------------------------------------------------------------------

Point ModifyFeature::onDragGrid(Point view) const {
    if (!grid.snapping()) return view;
    // A grid of its own, whatever the machine and the grid precision.
    const double step = ctx.document().settings().grid == GridSystem::English ? 8.0 : 10.0;
    const ViewMapping map = ctx.mapping();
    const double sx = step * static_cast<double>(map.zoomX);
    const double sy = step * static_cast<double>(map.zoomY);
    if (!(sx > 0.0) || !(sy > 0.0)) return view;
    return {saturateToInt32(std::trunc(std::trunc(view.x / sx) * sx)),
            saturateToInt32(std::trunc(std::trunc(view.y / sy) * sy))};
}

void ModifyFeature::drawGrabSquare(Point at) {
    const auto corner = [&](std::int32_t dx, std::int32_t dy) {
        return Point{saturatingAdd(at.x, dx), saturatingAdd(at.y, dy)};
    };
    const Point a = corner(-5, -5);
    const Point b = corner(5, -5);
    const Point c = corner(5, 5);
    const Point d = corner(-5, 5);
    ctx.drawSegments({{a, b}, {b, c}, {c, d}, {d, a}}, Pen{PenStyle::Solid, 0, colours().Crline},
                     RasterMode::NotXor);
}

} // namespace korva
