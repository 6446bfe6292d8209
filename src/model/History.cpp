#include "model/History.h"

#include "model/Geometry.h"

#include <cmath>
#include <unordered_map>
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

// A vertex drop taken back moves each vertex back by what the drop moved it; applied again,
// by that much forward. By the distance, not to the recorded places: a Delete or a Save
// since may have moved the whole path on, and the vertices go with it.
void applyPointDrag(ElementList& list, const HistoryRecord& record, bool forward) {
    std::unordered_map<std::int32_t, std::size_t> index;
    for (std::size_t i = 0; i < record.ids.size() && i < record.movedFrom.size(); ++i) index.emplace(record.ids[i], i);
    const Point dropped{record.values[0], record.values[1]};
    for (Entry& entry : list) {
        PatternElement* element = asElement(entry);
        if (element == nullptr || !isDrawable(element->kind)) continue;
        const auto found = index.find(element->id);
        if (found == index.end()) continue;
        const HistoryRecord::MovedFrom& moved = record.movedFrom[found->second];
        if (moved.vertex == 1 && !isCurve(element->kind)) continue;
        Point& point = moved.vertex == 0 ? element->points[0] : moved.vertex == 2 ? element->endRef() : element->points[1];
        const double sign = forward ? 1.0 : -1.0;
        point = {saturateToInt32(point.x + sign * (double(dropped.x) - moved.at.x)),
                 saturateToInt32(point.y + sign * (double(dropped.y) - moved.at.y))};
        if (!element->isLive()) continue;
        element->state = !forward ? ElementState::Normal
                         : moved.vertex == 0 ? ElementState::MovedStart
                         : moved.vertex == 2 ? ElementState::MovedEnd
                                             : ElementState::MovedThrough;
    }
}

// A re-route taken back hides its detour and shows the element it replaced, from where the
// detour now starts to where it now ends: a drop on the detour's ends whose record a Delete
// has since forgotten leaves no gap. Applied again, the other way round.
void applyReroute(ElementList& list, const HistoryRecord& record, bool forward) {
    const std::unordered_set<std::int32_t> detour(record.ids.begin(), record.ids.end());
    const std::int32_t replaced = record.values[0];
    if (!forward) {
        PatternElement* shown = nullptr;
        const PatternElement* first = nullptr;
        const PatternElement* last = nullptr;
        for (Entry& entry : list) {
            PatternElement* element = asElement(entry);
            if (element == nullptr || !isDrawable(element->kind)) continue;
            if (element->id == replaced) shown = element;
            if (detour.count(element->id) == 0) continue;
            if (first == nullptr) first = element;
            last = element;
        }
        if (shown != nullptr && first != nullptr) {
            shown->points[0] = first->start();
            shown->endRef() = last->end();
        }
    }
    for (Entry& entry : list) {
        PatternElement* element = asElement(entry);
        if (element == nullptr || !isDrawable(element->kind)) continue;
        // Only what the re-route itself hid comes back; an element hidden since for another
        // reason stays as it is.
        const bool named = element->id == replaced || detour.count(element->id) != 0;
        if (!named) continue;
        const bool shows = (element->id == replaced) != forward;
        if (shows && element->state == (forward ? ElementState::DetourUndone : ElementState::Replaced))
            element->state = ElementState::Normal;
        else if (!shows && element->isLive())
            element->state = forward ? ElementState::Replaced : ElementState::DetourUndone;
    }
}

} // namespace

void applyHistory(ElementList& list, const HistoryRecord& record, bool forward) {
    if (record.kind == ElementKind::HistoryPointDrag) return applyPointDrag(list, record, forward);
    if (record.kind == ElementKind::HistoryReroute) return applyReroute(list, record, forward);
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
