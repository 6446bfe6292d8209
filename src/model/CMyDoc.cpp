#include "model/CMyDoc.h"

#include "model/Geometry.h"

#include <iterator>

namespace korva {

void CMyDoc::changed() {
    if (undonePending) discardUndone();
    modified = true;
}

std::int32_t CMyDoc::append(PatternElement element) {
    return insert(elementList.end(), std::move(element));
}

std::int32_t CMyDoc::insert(Position position, PatternElement element) {
    changed();
    element.state = ElementState::Normal;
    element.id = ++counter;
    const std::int32_t id = element.id;
    elementList.insert(position, Entry(std::move(element)));
    return id;
}

void CMyDoc::appendHistory(HistoryRecord record) {
    modified = true;
    elementList.emplace_back(std::move(record));
}

bool CMyDoc::removeTailPair(std::int32_t firstId, std::int32_t secondId) {
    if (elementList.size() < 2) return false;
    const auto second = std::prev(elementList.end());
    const auto first = std::prev(second);
    const PatternElement* a = asElement(*first);
    const PatternElement* b = asElement(*second);
    if (a == nullptr || b == nullptr || a->id != firstId || b->id != secondId || !a->isLive() || !b->isLive())
        return false;
    changed();
    elementList.erase(first, elementList.end());
    return true;
}

bool CMyDoc::moveAll(std::int32_t dx, std::int32_t dy, bool record) {
    HistoryRecord move;
    move.kind = ElementKind::HistoryMove;
    bool moved = false;
    for (Entry& entry : elementList) {
        PatternElement* element = liveDrawable(entry);
        if (!element) continue;
        for (int i = 0; i < element->pointTotal(); ++i) {
            Point& point = element->points[static_cast<std::size_t>(i)];
            point = {saturatingAdd(point.x, dx), saturatingAdd(point.y, dy)};
        }
        moved = true;
        if (record) {
            element->state = 5; // moved by a recorded Move
            move.ids.push_back(element->id);
        }
    }
    if (!moved) return false;
    if (record) {
        move.values = {dx, dy, 0, 0};
        appendHistory(std::move(move));
    }
    modified = true;
    return true;
}

std::optional<Point> CMyDoc::moveLastEnd(Point end) {
    for (auto entry = elementList.rbegin(); entry != elementList.rend(); ++entry) {
        if (PatternElement* element = liveDrawable(*entry)) {
            const Point old = element->end();
            element->endRef() = end;
            return old;
        }
    }
    return std::nullopt;
}

void CMyDoc::replaceAll(ElementList elements, std::int32_t elementCounter) {
    elementList = std::move(elements);
    counter = elementCounter;
    undonePending = false;
    modified = false;
}

void CMyDoc::discardUndone() {
    for (auto entry = elementList.begin(); entry != elementList.end();) {
        bool undone = false;
        if (const PatternElement* element = asElement(*entry))
            undone = isDrawable(element->kind) && element->state == ElementState::Undone;
        else if (const HistoryRecord* record = asHistory(*entry))
            undone = isHistory(record->kind) && record->active == 0;
        entry = undone ? elementList.erase(entry) : std::next(entry);
    }
    undonePending = false;
}

} // namespace korva
