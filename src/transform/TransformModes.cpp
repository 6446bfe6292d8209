/*
 * Completes the clicks of Move, Rotate and the mirror line on the shared click chain, then sends
 * the window back to Select. A mouse move goes through the chain role, which follows the mouse and
 * reports whether a paint wiped the last preview. Each mode previews only once the chain has
 * counted a click. Move and Rotate finish through completeAt, which takes the chain's third point.
 * The mirror line counts its own clicks and uses the count 3 while its segment is stretched.
 */
#include "transform/TransformModes.h"

#include "model/Geometry.h"

namespace korva {

namespace {

Point truncated(double x, double y) { return {truncToInt(x), truncToInt(y)}; }

} // namespace

void TransformMode::move(const PointerEvent& event) {
    bool repainted = false;
    const Point position = s.chain.followMouse(event.view, repainted);
    // Before the first click there is no anchor to preview from.
    if (s.chain.chain().clickCount != 0) preview(position, repainted);
}

void TransformMode::cancel() {
    s.buffers.releaseDragBuffers();
    s.ctx.host().invalidate(true);
}

bool TransformMode::completeAt(const PointerEvent& event) {
    ClickChain& chain = s.chain.chain();
    chain.clickPoint = event.view;
    const Point click = event.snapped;
    // Only a chain holding exactly one click is waiting for the completing point; any other count
    // leaves the chain untouched apart from its click point.
    if (chain.clickCount != 1) return false;
    chain.bandPoint = click;
    chain.clickX[2] = click.x;
    chain.clickY[2] = click.y;
    s.buffers.releaseDragBuffers();
    s.modes.selectTool();
    return true;
}

// --- Move ---------------------------------------------------------------------------------

void MoveMode::press(const PointerEvent& event) {
    if (!completeAt(event)) return;
    const ClickChain& chain = s.chain.chain();
    // The move is the third point minus the second. For example, with clickX[1] = 10 and clickX[2]
    // = 25, moved.x is 15.
    const Point moved = truncated(chain.clickX[2] - chain.clickX[1], chain.clickY[2] - chain.clickY[1]);
    PathState& path = s.ctx.path();
    if (path.hasStartPoint())
        path.setStartPoint(
            {saturatingAdd(path.startPoint().x, moved.x), saturatingAdd(path.startPoint().y, moved.y)});
    const Point current = path.currentPoint();
    const Point movedEnd{saturatingAdd(current.x, moved.x), saturatingAdd(current.y, moved.y)};
    if (path.currentPointSet()) path.setCurrentPoint(movedEnd);
    s.chain.restartChainAt(movedEnd);
}

void MoveMode::preview(Point, bool) {}

// --- Rotate -------------------------------------------------------------------------------

void RotateMode::press(const PointerEvent& event) {
    if (!completeAt(event)) return;
    ClickChain& chain = s.chain.chain();
    chain.bandPoint = s.ctx.path().currentPoint();
    chain.clickPoint = s.ctx.path().currentPoint();
    // The chain restarts from the path's current point with one click counted.
    chain.clickCount = 1;
}

void RotateMode::preview(Point, bool) {}

// --- The mirror line ----------------------------------------------------------------------

void MirrorLineMode::press(const PointerEvent& event) {
    ClickChain& chain = s.chain.chain();
    chain.clickPoint = event.view;
    const Point click = event.snapped;
    if (chain.clickCount >= 0 && chain.clickCount < 2) {
        chain.bandPoint = click;
        const auto index = static_cast<std::size_t>(chain.clickCount);
        chain.clickX[index] = click.x;
        chain.clickY[index] = click.y;
        // The second click skips count 2 and goes straight to 3. It also seeds the third point and
        // draws the first band from the second point to the click.
        if (++chain.clickCount == 2) {
            chain.clickCount = 3;
            chain.clickX[2] = click.x;
            chain.clickY[2] = click.y;
            s.chain.drawBand(truncated(chain.clickX[1], chain.clickY[1]), std::nullopt, click);
        }
        return;
    }
    if (chain.clickCount != 3) return;
    chain.bandPoint = click;
    // The old band is erased only when no paint has come since it was drawn; a paint has already
    // wiped it.
    if (s.ctx.paintCount() == chain.bandPaintCounter)
        s.chain.drawBand(truncated(chain.clickX[1], chain.clickY[1]),
                         truncated(chain.clickX[2], chain.clickY[2]), std::nullopt);
    // The chain resumes the tool from the path's current point, with one click counted.
    chain.clickCount = 1;
    chain.clickX[2] = click.x;
    chain.clickY[2] = click.y;
    chain.clickX[0] = s.ctx.path().currentPoint().x;
    chain.clickY[0] = s.ctx.path().currentPoint().y;
    s.modes.selectTool();
}

void MirrorLineMode::preview(Point position, bool repainted) {
    ClickChain& chain = s.chain.chain();
    if (chain.clickCount != 3) return;
    // The old end is passed only when it is still on screen, so the band drawn there is taken
    // away.
    s.chain.drawBand(truncated(chain.clickX[1], chain.clickY[1]),
                     repainted ? std::nullopt : std::optional<Point>(chain.bandPoint), position);
    chain.clickX[2] = position.x;
    chain.clickY[2] = position.y;
    chain.bandPoint = position;
}

} // namespace korva
