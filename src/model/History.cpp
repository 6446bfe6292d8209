#include "model/History.h"

#include "model/Geometry.h"

#include <cmath>
#include <unordered_set>

namespace korva {

namespace {

std::int32_t reflect(std::int32_t value, std::int32_t about) {
    return saturateToInt32(2.0 * static_cast<double>(about) - static_cast<double>(value));
}

// A point turned by `angle` radians about `centre`, each coordinate truncated toward zero.
Point rotated(Point point, Point centre, double angle) {
    const double dx = static_cast<double>(point.x) - centre.x;
    const double dy = static_cast<double>(point.y) - centre.y;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {saturateToInt32(centre.x + std::trunc(dx * c - dy * s)),
            saturateToInt32(centre.y + std::trunc(dx * s + dy * c))};
}

// The state a record's inverse (undo) or re-application (redo) leaves on its elements.
std::int32_t markOf(ElementKind kind, bool forward) {
    switch (kind) {
    case ElementKind::HistoryCut: return forward ? ElementState::Cut : 6;
    case ElementKind::HistoryPaste: return forward ? 3 : ElementState::PasteUndone;
    case ElementKind::HistoryMirrorV: return forward ? 10 : 9;
    case ElementKind::HistoryMirrorH: return forward ? 11 : 12;
    case ElementKind::HistoryMirrorC: return forward ? 14 : 13;
    case ElementKind::HistoryRotate: return forward ? 4 : 8;
    case ElementKind::HistoryMove: return forward ? 5 : 7;
    default: return ElementState::Normal;
    }
}

void movePoints(PatternElement& element, const HistoryRecord& record, bool forward) {
    const Point about{record.values[0], record.values[1]};
    for (int i = 0; i < element.pointTotal(); ++i) {
        Point& point = element.points[static_cast<std::size_t>(i)];
        switch (record.kind) {
        case ElementKind::HistoryMirrorV: point.y = reflect(point.y, about.y); break;
        case ElementKind::HistoryMirrorH: point.x = reflect(point.x, about.x); break;
        case ElementKind::HistoryMirrorC: point = {reflect(point.x, about.x), reflect(point.y, about.y)}; break;
        case ElementKind::HistoryRotate: point = rotated(point, about, forward ? record.angle : -record.angle); break;
        case ElementKind::HistoryMove: {
            const std::int32_t dx = forward ? record.values[0] : saturateToInt32(-static_cast<double>(record.values[0]));
            const std::int32_t dy = forward ? record.values[1] : saturateToInt32(-static_cast<double>(record.values[1]));
            point = {saturatingAdd(point.x, dx), saturatingAdd(point.y, dy)};
            break;
        }
        default: break;
        }
    }
}

} // namespace

void applyHistory(ElementList& list, const HistoryRecord& record, bool forward) {
    if (!isUndoableRecord(record.kind) || record.ids.empty()) return;
    const std::unordered_set<std::int32_t> ids(record.ids.begin(), record.ids.end());
    const std::int32_t mark = markOf(record.kind, forward);
    for (Entry& entry : list) {
        PatternElement* element = asElement(entry);
        if (element == nullptr || !isDrawable(element->kind) || ids.count(element->id) == 0) continue;
        movePoints(*element, record, forward);
        element->state = mark;
    }
}

} // namespace korva
