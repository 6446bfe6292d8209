#pragma once
// The records a pattern is made of: drawn elements and the history records of editing
// operations, which share one code space and one list.

#include "basics/Basics.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace korva {

// Element and history codes. A drawable kind's code is also the tool mode of the tool of
// that name; a history record's code is the tool mode of the operation that made it.
enum class ElementKind : std::uint8_t {
    Line = 1,
    Arc = 2,
    Arch = 3,
    Step = 4,
    CStep = 5,
    CloseStitch = 6,
    Tatami = 7,
    CloseTatami = 8,
    WLine = 10,
    SCurve = 11,
    WCurve = 12,
    HistoryCut = 22,
    HistoryPaste = 23,
    SLine = 24,
    HistoryRotate = 26,
    HistoryMirrorV = 27,
    HistoryMirrorH = 28,
    HistoryMirrorC = 29,
    HistoryPointDrag = 30,
    HistoryMove = 34,
    // A re-route: the detour Modify drew and the element it took the place of.
    HistoryReroute = 35,
};

// Well-known element states. Any value >= 1 is live; <= 0 is hidden but kept for undo.
namespace ElementState {
inline constexpr std::int32_t Normal = 1;
inline constexpr std::int32_t Selected = 2;
inline constexpr std::int32_t Undone = 0;
inline constexpr std::int32_t Cut = -6;
inline constexpr std::int32_t PasteUndone = -3;
// What an undone re-route hid: its detour takes the undone Paste's mark (both go when their
// record is discarded), the element it replaced a mark of its own while the re-route stands.
inline constexpr std::int32_t DetourUndone = PasteUndone;
inline constexpr std::int32_t Replaced = -8;
// Modify's marks: a vertex grabbed (start, end, or the through point of a three-point
// element), and the same vertex after it was dropped somewhere else.
inline constexpr std::int32_t GrabbedStart = 18;
inline constexpr std::int32_t GrabbedEnd = 19;
inline constexpr std::int32_t GrabbedThrough = 20;
inline constexpr std::int32_t MovedStart = 21;
inline constexpr std::int32_t MovedEnd = 22;
inline constexpr std::int32_t MovedThrough = 23;
} // namespace ElementState

// Which field group an element carries. Steps list their points before their pen in the
// original record layout; here every layout keeps its points in `points`, so no walker
// can pick the wrong field group by kind.
enum class ElementLayout { LineElement, StepElement, CurveElement, FillElement, History };

constexpr ElementLayout layoutOf(ElementKind kind) {
    switch (kind) {
    case ElementKind::Line:
        return ElementLayout::LineElement;
    case ElementKind::Step:
    case ElementKind::CStep:
        return ElementLayout::StepElement;
    case ElementKind::Arc:
    case ElementKind::Arch:
    case ElementKind::WLine:
    case ElementKind::SCurve:
    case ElementKind::WCurve:
    case ElementKind::SLine:
        return ElementLayout::CurveElement;
    case ElementKind::CloseStitch:
    case ElementKind::Tatami:
    case ElementKind::CloseTatami:
        return ElementLayout::FillElement;
    default:
        return ElementLayout::History;
    }
}

constexpr bool isDrawable(ElementKind kind) {
    const ElementLayout layout = layoutOf(kind);
    return layout == ElementLayout::LineElement || layout == ElementLayout::StepElement ||
           layout == ElementLayout::CurveElement;
}
constexpr bool isCurve(ElementKind kind) { return layoutOf(kind) == ElementLayout::CurveElement; }
constexpr bool isStep(ElementKind kind) { return layoutOf(kind) == ElementLayout::StepElement; }
constexpr bool isFill(ElementKind kind) { return layoutOf(kind) == ElementLayout::FillElement; }
constexpr bool isHistory(ElementKind kind) { return layoutOf(kind) == ElementLayout::History; }

// The kind names used in messages and in korva-cli output.
std::string_view kindName(ElementKind kind);

// Marks a straight fill boundary: its third point holds this value in both coordinates.
inline constexpr std::int32_t StraightBoundary = 0x7FFF;

// The fields only a fill definition carries. They live out of line: a pattern holds a
// handful of fills among up to millions of lines, and a line should not pay for them.
struct FillData {
    double density = 0.0;
    double stitchStep = 0.0;
    std::int32_t pointCount = 0;
    std::array<std::int32_t, 6> boundaryA{};
    std::array<std::int32_t, 6> boundaryB{};
};

// An operation's record in the element list: which elements it changed and how to invert
// the change. The payload's meaning depends on the kind (rotation angle and centre, mirror
// point, drag points, move vector).
struct HistoryRecord {
    ElementKind kind = ElementKind::HistoryMove;
    std::int32_t active = 1;
    // Every element the operation changed, in list order, however many there are.
    std::vector<std::int32_t> ids;
    double angle = 0.0;                      // HistoryRotate, radians
    std::array<std::int32_t, 4> values{};    // centre / mirror point / new+old vertex / move vector /
                                             // the id a re-route replaced
    // HistoryPointDrag: for each id, the vertex that moved and where it was, so that an Undo
    // puts every one back (the vertices a drop gathers need not have been at one place).
    struct MovedFrom {
        std::uint8_t vertex = 0; // 0 start, 1 through point, 2 end
        Point at{};
    };
    std::vector<MovedFrom> movedFrom;
};

namespace detail {
// The one owned heap object an entry may have beside its common fields: a fill's data or a
// history entry's record. Copies are deep, so a copied element stands on its own (the
// clipboard and the undo steps keep copies); an entry without either costs one null pointer.
class EntryExtra {
  public:
    using Payload = std::variant<FillData, HistoryRecord>;

    EntryExtra() = default;
    EntryExtra(const EntryExtra& other) : payload_(other.payload_ ? new Payload(*other.payload_) : nullptr) {}
    EntryExtra(EntryExtra&& other) noexcept : payload_(std::exchange(other.payload_, nullptr)) {}
    EntryExtra& operator=(const EntryExtra& other) {
        if (this != &other) {
            EntryExtra copy(other);
            std::swap(payload_, copy.payload_);
        }
        return *this;
    }
    EntryExtra& operator=(EntryExtra&& other) noexcept {
        if (this != &other) {
            reset();
            payload_ = std::exchange(other.payload_, nullptr);
        }
        return *this;
    }
    ~EntryExtra() { reset(); }

    void reset() {
        delete payload_;
        payload_ = nullptr;
    }
    FillData* fill() { return payload_ ? std::get_if<FillData>(payload_) : nullptr; }
    const FillData* fill() const { return payload_ ? std::get_if<FillData>(payload_) : nullptr; }
    HistoryRecord* history() { return payload_ ? std::get_if<HistoryRecord>(payload_) : nullptr; }
    const HistoryRecord* history() const { return payload_ ? std::get_if<HistoryRecord>(payload_) : nullptr; }
    FillData& makeFill() {
        if (FillData* data = fill()) return *data;
        reset();
        payload_ = new Payload(std::in_place_type<FillData>);
        return std::get<FillData>(*payload_);
    }
    void setHistory(HistoryRecord&& record) {
        reset();
        payload_ = new Payload(std::in_place_type<HistoryRecord>, std::move(record));
    }

  private:
    Payload* payload_ = nullptr;
};
} // namespace detail

// A drawn element or a fill definition. Lines and steps use points[0] (start) and
// points[1] (end); curves use points[0] (start), points[1] (through point) and
// points[2] (end). Fills keep their fields in `fill()`; their stitches are the Line
// elements that follow them in the list. The common fields are packed: this record is what
// a pattern of a million stitches is made of.
struct PatternElement {
    ElementKind kind = ElementKind::Line;
    std::uint8_t penStyle = 0;  // 0 solid, 1 dashed
    std::int16_t penWidth = 1;  // device pixels
    std::int32_t state = ElementState::Normal;
    std::int32_t id = 0;
    Colour colour = 0;
    std::array<Point, 3> points{};

    // The fill fields: all zero on an element that has none. The writable form gives the
    // element its fill fields on first use.
    const FillData& fill() const;
    FillData& fill() { return extra_.makeFill(); }

    bool isLive() const { return state >= 1; }
    // Number of meaningful entries of `points`: 2 for lines and steps, 3 for curves, 0 for fills.
    int pointTotal() const {
        switch (layoutOf(kind)) {
        case ElementLayout::LineElement:
        case ElementLayout::StepElement:
            return 2;
        case ElementLayout::CurveElement:
            return 3;
        default:
            return 0;
        }
    }
    Point start() const { return points[0]; }
    Point end() const { return isCurve(kind) ? points[2] : points[1]; }
    Point& endRef() { return isCurve(kind) ? points[2] : points[1]; }
    void reverse() { std::swap(points[0], endRef()); }

    static PatternElement line(Point from, Point to, Colour colour, std::int32_t penWidth = 1,
                               std::int32_t penStyle = 0);
    static PatternElement step(ElementKind kind, Point from, Point to, Colour colour,
                               std::int32_t penWidth = 1, std::int32_t penStyle = 1);
    static PatternElement curve(ElementKind kind, Point start, Point through, Point end, Colour colour,
                                std::int32_t penWidth = 1, std::int32_t penStyle = 0);
    static PatternElement fill(ElementKind kind, double density, double stitchStep, std::int32_t pointCount,
                               const std::array<std::int32_t, 6>& boundaryA,
                               const std::array<std::int32_t, 6>& boundaryB);

    // Pens are a few pixels wide and solid or dashed; the packed fields hold far more than
    // that, and a value beyond them is held at their bound rather than wrapped.
    static std::int16_t packedPenWidth(std::int32_t width);
    static std::uint8_t packedPenStyle(std::int32_t style);

  private:
    friend class Entry;
    detail::EntryExtra extra_;
};

// One entry of the element list: a pattern element or a history record. Both share the
// element's compact record; a history entry keeps its record out of line, where a fill
// keeps its fill data, so the record's common part is all an entry costs in place.
class Entry {
  public:
    Entry() = default;
    Entry(const PatternElement& element) : element_(element) {}
    Entry(PatternElement&& element) : element_(std::move(element)) {}
    Entry(HistoryRecord record) {
        element_.kind = record.kind;
        element_.extra_.setHistory(std::move(record));
    }

    bool isHistory() const { return element_.extra_.history() != nullptr; }
    PatternElement* element() { return isHistory() ? nullptr : &element_; }
    const PatternElement* element() const { return isHistory() ? nullptr : &element_; }
    HistoryRecord* history() { return element_.extra_.history(); }
    const HistoryRecord* history() const { return element_.extra_.history(); }

  private:
    PatternElement element_;
};

inline PatternElement* asElement(Entry& entry) { return entry.element(); }
inline const PatternElement* asElement(const Entry& entry) { return entry.element(); }
inline HistoryRecord* asHistory(Entry& entry) { return entry.history(); }
inline const HistoryRecord* asHistory(const Entry& entry) { return entry.history(); }

// A live element of a drawable kind: what every walker that draws, measures or saves handles.
inline const PatternElement* liveDrawable(const Entry& entry) {
    const PatternElement* element = asElement(entry);
    return element && isDrawable(element->kind) && element->isLive() ? element : nullptr;
}
inline PatternElement* liveDrawable(Entry& entry) {
    PatternElement* element = asElement(entry);
    return element && isDrawable(element->kind) && element->isLive() ? element : nullptr;
}

} // namespace korva
