// The close-stitch and tatami fills of a pattern window: arming them, their parameters, and
// turning the two boundaries the user drew into a fill record and its stitches.

#include "generators/FillGeometry.h"
#include "generators/FillParametersForm.h"
#include "render/PaintSupport.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

#include <algorithm>
#include <iterator>

namespace korva {

namespace {

namespace FillCommand {
inline constexpr int CloseStitch = 32941;
inline constexpr int Tatami = 32944;
inline constexpr int Parameters = 32945;
inline constexpr int CloseTatami = 32949;
} // namespace FillCommand

std::optional<ElementKind> fillOfCommand(int id) {
    switch (id) {
    case FillCommand::CloseStitch: return ElementKind::CloseStitch;
    case FillCommand::Tatami: return ElementKind::Tatami;
    case FillCommand::CloseTatami: return ElementKind::CloseTatami;
    default: return std::nullopt;
    }
}

// Built into the program, untranslated, as the machines' own limit is.
constexpr const char* OverlongCloseStitchMessage = "挨针针距大于9mm";

} // namespace

bool CMyView::onFillCommand(int id) {
    if (id == FillCommand::Parameters) {
        FillParametersData data = fillDialogData(*this);
        if (host.runFillParameters(data, fillDialogRanges()) && fillDialogDataAcceptable(data)) {
            fillStitchStep = data.stitchStep;
            fillDensity = data.density;
        }
        return true;
    }
    const std::optional<ElementKind> kind = fillOfCommand(id);
    if (!kind) return false;
    const auto code = static_cast<std::uint8_t>(*kind);
    // The same fill chosen again while armed takes it back; another fill starts afresh.
    if (fillKind == code && fillStage != 0) {
        fillKind = 0;
        fillStage = 0;
    } else {
        fillKind = code;
        fillStage = 1;
    }
    fillBoundaryNotes = 0;
    return true;
}

std::optional<ViewCommandState> CMyView::fillCommandState(int id) const {
    if (id == FillCommand::Parameters) return ViewCommandState{};
    const std::optional<ElementKind> kind = fillOfCommand(id);
    if (!kind) return std::nullopt;
    return ViewCommandState{true, fillKind == static_cast<std::uint8_t>(*kind) && fillStage != 0};
}

void CMyView::noteFillBoundary(std::int32_t id) {
    fillBoundaryIds[0] = fillBoundaryIds[1];
    fillBoundaryIds[1] = id;
    fillBoundaryNotes = std::min(fillBoundaryNotes + 1, 2);
}

void CMyView::generateFill() {
    const std::uint8_t code = fillKind;
    const auto disarm = [this] {
        fillKind = 0;
        fillStage = 0;
        fillBoundaryNotes = 0;
    };
    const auto kind = static_cast<ElementKind>(code);
    ElementList& list = doc.elementList;
    if (!isFill(kind) || fillBoundaryNotes < 2 || list.size() < 2) return disarm();

    // The boundaries are the two elements the tools committed for this fill, and only while
    // nothing came after them: an Undo, a Paste or a Move in between has changed what the
    // user would be filling.
    const auto boundaryB = std::prev(list.end());
    const auto boundaryA = std::prev(boundaryB);
    const PatternElement* a = asElement(*boundaryA);
    const PatternElement* b = asElement(*boundaryB);
    if (a == nullptr || b == nullptr || a->id != fillBoundaryIds[0] || b->id != fillBoundaryIds[1] ||
        !a->isLive() || !b->isLive())
        return disarm();
    const std::optional<std::int32_t> countA = fillBoundaryCount(*a, fillDensity);
    const std::optional<std::int32_t> countB = fillBoundaryCount(*b, fillDensity);
    if (!countA || !countB) return disarm();
    const std::int32_t n = std::min(*countA, *countB);
    const std::vector<Point> pointsA = fillBoundaryPoints(*a, n);
    const std::vector<Point> pointsB = fillBoundaryPoints(*b, n);
    const std::vector<FillStitch> stitches = fillStitches(kind, pointsA, pointsB);

    // Every stitch is measured before anything changes, so a refused fill leaves the
    // boundaries where the user drew them.
    if (kind == ElementKind::CloseStitch &&
        firstOverlongStitch(stitches, mmPerModelUnit(machineType, gridSystem()))) {
        disarm();
        host.messageBox(OverlongCloseStitchMessage, MessageButtons::Ok);
        return;
    }

    PatternElement fill = PatternElement::fill(kind, fillDensity, fillStitchStep, n, fillBoundaryRecord(*a),
                                               fillBoundaryRecord(*b));
    list.erase(boundaryA);
    list.erase(boundaryB);
    fill.state = ElementState::Normal;
    fill.id = ++elementCounter;
    list.push_back(fill);
    if (list.size() == 1) startPoint = modelToView(pointsA.front());

    for (const FillStitch& stitch : stitches)
        commitFillLine(stitch.from.x, stitch.from.y, stitch.to.x, stitch.to.y);

    // An odd tatami ends on A, not where the second boundary ended: the next element and the
    // rubber band start from the end of the last stitch.
    currentPoint = modelToView(stitches.back().to);
    currentPointSet = true;
    clickX[0] = currentPoint.x;
    clickY[0] = currentPoint.y;
    bandPoint = currentPoint;
    disarm();
}

void CMyView::commitFillLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const Point from = modelToView({x1, y1});
    const Point to = modelToView({x2, y2});
    if (const std::unique_ptr<DeviceContext> dc = host.windowDC()) {
        dc->setRasterMode(RasterMode::Copy);
        dc->selectPen(penFromRecord(drawPenStyle, drawPenWidth, drawColour));
        drawClippedSegment(*dc, from.x, from.y, to.x, to.y);
    }
    if (startPoint == Point{-1, -1} || startPoint == from) drawVertexMarker(from.x, from.y, 2, true);
    drawVertexMarker(to.x, to.y, 2, true);

    PatternElement line =
        PatternElement::line({x1, y1}, {x2, y2}, colours().Crline, drawPenWidth, drawPenStyle);
    line.state = ElementState::Normal;
    line.id = ++elementCounter;
    doc.elementList.push_back(line);
    if (undoPending) discardUndone();
}

} // namespace korva
