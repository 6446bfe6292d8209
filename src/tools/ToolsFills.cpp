// The close-stitch and tatami fills: arming them, their parameters, and turning the two
// boundaries the user drew into a fill record and its stitches.

#include "resources/MessageStrings.h"
#include "generators/FillGeometry.h"
#include "generators/FillParametersForm.h"
#include "settings/ColourSettings.h"
#include "tools/ToolsFeature.h"

#include <algorithm>

namespace korva {

namespace {

std::optional<FillKind> fillOfCommand(CommandId id) {
    switch (id) {
    case CommandId::CloseStitch: return FillKind::CloseStitch;
    case CommandId::Tatami: return FillKind::Tatami;
    case CommandId::CloseTatami: return FillKind::CloseTatami;
    default: return std::nullopt;
    }
}

} // namespace

bool ToolsFeature::onFillCommand(CommandId id) {
    if (id == CommandId::FillParameters) {
        const PatternSettings& settings = ctx.document().settings();
        FillParametersData data = fillDialogData({settings.fillDensity, settings.fillStitchStep});
        if (ctx.host().runFillParameters(data, fillDialogRanges()) && fillDialogDataAcceptable(data))
            ctx.document().setFillParameters(data.density, data.stitchStep);
        return true;
    }
    const std::optional<FillKind> kind = fillOfCommand(id);
    if (!kind) return false;
    // The same fill chosen again while armed takes it back; another fill starts afresh.
    if (tools.fillKind == *kind && tools.fillStage != 0) {
        tools.fillKind = FillKind::None;
        tools.fillStage = 0;
    } else {
        tools.fillKind = *kind;
        tools.fillStage = 1;
    }
    tools.fillBoundaryNotes = 0;
    return true;
}

std::optional<ViewCommandState> ToolsFeature::fillCommandState(CommandId id) const {
    if (id == CommandId::FillParameters) return ViewCommandState{};
    const std::optional<FillKind> kind = fillOfCommand(id);
    if (!kind) return std::nullopt;
    return ViewCommandState{true, tools.fillKind == *kind && tools.fillStage != 0};
}

// The tool state machine names each element it commits while a fill is armed; the fill is
// made from the last two it named, and only while they are still the list's tail.
void ToolsFeature::noteFillBoundary(std::int32_t id) {
    tools.fillBoundaryIds[0] = tools.fillBoundaryIds[1];
    tools.fillBoundaryIds[1] = id;
    tools.fillBoundaryNotes = std::min(tools.fillBoundaryNotes + 1, 2);
}

void ToolsFeature::disarmFill() {
    tools.fillKind = FillKind::None;
    tools.fillStage = 0;
    tools.fillBoundaryNotes = 0;
}

// Replaces the two noted boundaries at the tail by the armed fill and its stitches, or
// disarms the fill and leaves them when they are no longer the tail, are not Lines or Arcs,
// or a close stitch would pass 9 mm.
void ToolsFeature::generateFill() {
    const ElementKind kind = elementKindOf(tools.fillKind);
    CMyDoc& doc = ctx.document();
    const ElementList& list = doc.elements();
    if (!isFill(kind) || tools.fillBoundaryNotes < 2 || list.size() < 2) return disarmFill();

    // The boundaries are the two elements the tools committed for this fill, and only while
    // nothing came after them: an Undo, a Paste or a Move in between has changed what the
    // user would be filling.
    const auto boundaryB = std::prev(list.end());
    const auto boundaryA = std::prev(boundaryB);
    const PatternElement* a = asElement(*boundaryA);
    const PatternElement* b = asElement(*boundaryB);
    if (a == nullptr || b == nullptr || a->id != tools.fillBoundaryIds[0] || b->id != tools.fillBoundaryIds[1] ||
        !a->isLive() || !b->isLive())
        return disarmFill();
    const PatternSettings& settings = doc.settings();
    const std::optional<std::int32_t> countA = fillBoundaryCount(*a, settings.fillDensity);
    const std::optional<std::int32_t> countB = fillBoundaryCount(*b, settings.fillDensity);
    if (!countA || !countB) return disarmFill();
    const std::int32_t n = std::min(*countA, *countB);
    const std::vector<Point> pointsA = fillBoundaryPoints(*a, n);
    const std::vector<Point> pointsB = fillBoundaryPoints(*b, n);
    const std::vector<FillStitch> stitches = fillStitches(kind, pointsA, pointsB);

    // Every stitch is measured before anything changes, so a refused fill leaves the
    // boundaries where the user drew them.
    if (kind == ElementKind::CloseStitch &&
        firstOverlongStitch(stitches, mmPerModelUnit(settings.machineType, settings.grid))) {
        disarmFill();
        ctx.host().messageBox(ctx.host().loadString(MessageString::CloseStitchTooWide), MessageButtons::Ok);
        return;
    }

    PatternElement fill = PatternElement::fill(kind, settings.fillDensity, settings.fillStitchStep, n,
                                               fillBoundaryRecord(*a), fillBoundaryRecord(*b));
    doc.removeTailPair(tools.fillBoundaryIds[0], tools.fillBoundaryIds[1]);
    doc.append(std::move(fill));
    if (doc.size() == 1) ctx.path().setStartPoint(ctx.mapping().toView(pointsA.front()));

    for (const FillStitch& stitch : stitches)
        commitFillLine(stitch.from, stitch.to);

    // An odd tatami ends on A, not where the second boundary ended: the next element and the
    // rubber band start from the end of the last stitch.
    const Point end = ctx.mapping().toView(stitches.back().to);
    ctx.path().setCurrentPoint(end);
    tools.clickX[0] = end.x;
    tools.clickY[0] = end.y;
    tools.bandPoint = end;
    disarmFill();
}

// One stitch in model units: drawn with the tool pen and appended as a Line.
void ToolsFeature::commitFillLine(Point modelFrom, Point modelTo) {
    const ViewMapping map = ctx.mapping();
    const Point from = map.toView(modelFrom);
    const Point to = map.toView(modelTo);
    ctx.drawSegments({{from, to}}, toolPen(), RasterMode::Copy);
    const PathState& path = ctx.path();
    if (!path.hasStartPoint() || path.startPoint() == from) ctx.drawVertexMarker(from, 2, true);
    ctx.drawVertexMarker(to, 2, true);
    ctx.document().append(
        PatternElement::line(modelFrom, modelTo, colours().Crline, tools.drawPenWidth, tools.drawPenStyle));
}

} // namespace korva
