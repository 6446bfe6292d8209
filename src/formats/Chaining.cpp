#include "formats/Chaining.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace korva {

namespace {

// Only ends within 1,000,000 units count: the squared reach.
constexpr double SquaredReach = 1.0e12;

// Every distance of the chaining is this one expression, so that equal distances compare
// equal wherever they are taken. Distances are compared squared: below the reach the squares
// of integer offsets are exact in a double and distinct squares have distinct roots, so the
// order and the ties come out as with the roots.
inline double squaredDistance(double px, double py, double x, double y) {
    const double dx = px - x;
    const double dy = py - y;
    return dx * dx + dy * dy;
}

// The elements not yet placed. Positions are the elements' indices, so list order is index
// order. The end points of every candidate (a Line or an Arc) sit in a k-d tree whose nodes
// know the earliest candidate still unplaced below them, so that "the earliest candidate
// with an end within a given distance" visits only the boxes near that distance, earliest
// first.
//
// The literal scan over every remaining candidate only ever acts on the candidates whose
// nearer end is at least as near as the best so far: each of them becomes the winner so far
// and is reversed when its end point is the one that is that near. Every candidate before
// the last one it acted on is at least as far as the best so far, so the next one it acts
// on is the earliest candidate that is nearer, or an earlier one that is exactly as near.
// Asking the tree for those visits exactly the candidates the scan acts on, in its order,
// measures them with its arithmetic and so reaches its result, reversals included.
class RemainingEntries {
  public:
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    explicit RemainingEntries(const std::vector<PatternElement>& elements) {
        const std::size_t n = elements.size();
        at_.assign(n, Ends{});
        alive_.assign(n, 0);
        candidate_.assign(n, 0);
        for (std::size_t i = 1; i < n; ++i) {
            const PatternElement& element = elements[i];
            alive_[i] = 1;
            if (element.kind != ElementKind::Line && element.kind != ElementKind::Arc) continue;
            candidate_[i] = 1;
            const Point s = element.start();
            const Point e = element.end();
            at_[i] = {double(s.x), double(s.y), double(e.x), double(e.y)};
            ends_.push_back({at_[i].sx, at_[i].sy, i, true});
            ends_.push_back({at_[i].ex, at_[i].ey, i, true});
        }
        live_ = n - 1;
        nextLive_.assign(n, None);
        previousLive_.assign(n, None);
        for (std::size_t i = n; i-- > 1;) {
            if (!candidate_[i]) continue;
            nextLive_[i] = firstLive_;
            if (firstLive_ != None) previousLive_[firstLive_] = i;
            firstLive_ = i;
        }
        lowSlot_.assign(n, None);
        refillLow();
        head_ = n > 1 ? 1 : n;
        leafOfEnd_.assign(2 * n, 0);
        endAt_.assign(2 * n, 0);
        if (!ends_.empty()) {
            endsPlaced_.assign(n, 0);
            nodes_.reserve(2 * (ends_.size() / LeafSize + 1));
            build(0, ends_.size(), None);
            endsPlaced_ = {};
        }
    }

    bool empty() const { return live_ == 0; }

    // The position of the candidate nearest to (x, y), reversing candidates on the way
    // exactly as the scan in list order would (see chainElements). `reversed` records which
    // elements are turned. None when no end is within reach.
    std::size_t nearest(double x, double y, std::vector<std::uint8_t>& reversed) {
        double best = SquaredReach;
        std::size_t winner = None;
        std::size_t lastActedOn = 0; // position 0 is placed first and is never a candidate
        // Measures candidate p as the scan does; true when it acts on it.
        const auto actOn = [&](std::size_t p) {
            Ends& ends = at_[p];
            const double ds = squaredDistance(ends.sx, ends.sy, x, y);
            const double de = squaredDistance(ends.ex, ends.ey, x, y);
            bool acted = false;
            if (ds <= best) {
                best = ds;
                acted = true;
            }
            if (de <= best) {
                best = de;
                acted = true;
                std::swap(ends.sx, ends.ex);
                std::swap(ends.sy, ends.ey);
                reversed[p] ^= 1U;
            }
            if (acted) winner = lastActedOn = p;
            return acted;
        };
        // The candidates left longest (pieces the path passed by) come first in the scan and
        // are acted on at nearly every place, and the pieces listed right after one the scan
        // acts on often join it, so both are scanned as they are. The tree is asked only for
        // the next candidate the scan acts on beyond them: every candidate scanned and not
        // acted on is farther than the best, and those acted on are at least as far and no
        // later than the last one, so the tree finds none earlier than the scan would.
        // The first candidates sit in a compact copy whose nearer ends are measured in one
        // pass; only those that pass (with a margin for rounding) are measured again as the
        // scan does, in list order. Turning a piece round leaves its nearer end as near.
        if (2 * lowDead_ > lowPosition_.size()) refillLow();
        const std::size_t lowCount = lowPosition_.size();
        for (std::size_t i = 0; i < lowCount; ++i)
            lowNearer_[i] = std::min(squaredDistance(lowEnds_[i].sx, lowEnds_[i].sy, x, y),
                                     squaredDistance(lowEnds_[i].ex, lowEnds_[i].ey, x, y));
        for (std::size_t i = 0; i < lowCount; ++i)
            if (lowNearer_[i] * (1.0 - 1.0e-9) <= best) actOn(lowPosition_[i]);
        std::size_t scan = lowEnd_;
        std::size_t start = 0;
        for (std::size_t searches = 0; scan != None; ++searches) {
            // When the scan acts on a great many candidates (pieces drawn over each other
            // many times turn at every place), it is cheaper to go on with the scan itself
            // from here than to search for each of them.
            if (searches > 32 && searches * 256 > alive_.size() - lastActedOn) {
                for (; scan != None; scan = nextLive_[scan])
                    actOn(scan);
                break;
            }
            start = narrowed(start, x, y, best);
            const std::size_t p = nextActedOn(x, y, best, lastActedOn, start);
            if (p == None) break;
            actOn(p);
            scan = nextLive_[p];
            for (std::size_t scanned = 0; scan != None && scanned < ScannedAfter; ++scanned, scan = nextLive_[scan])
                if (actOn(scan)) scanned = 0;
        }
        return winner;
    }

    // The first remaining candidate, None when only non-candidates are left.
    std::size_t firstCandidate() const { return nodes_.empty() ? None : nodes_[0].earliest; }

    std::size_t elementAt(std::size_t position) const { return position; }

    void take(std::size_t position) {
        alive_[position] = 0;
        --live_;
        while (head_ < alive_.size() && !alive_[head_])
            ++head_;
        if (candidate_[position]) {
            if (lowSlot_[position] != None) {
                // Far beyond any end: the compact copy never passes it again.
                const double far = std::numeric_limits<double>::infinity();
                lowEnds_[lowSlot_[position]] = {far, far, far, far};
                lowSlot_[position] = None;
                ++lowDead_;
            }
            if (position == lowEnd_) lowEnd_ = nextLive_[position];
            const std::size_t before = previousLive_[position];
            const std::size_t after = nextLive_[position];
            (before == None ? firstLive_ : nextLive_[before]) = after;
            if (after != None) previousLive_[after] = before;
            ends_[endAt_[2 * position]].alive = false;
            ends_[endAt_[2 * position + 1]].alive = false;
            refresh(leafOfEnd_[2 * position]);
            refresh(leafOfEnd_[2 * position + 1]);
        }
    }

    // Removes and returns the first remaining entry, candidate or not.
    std::size_t takeFirst() {
        const std::size_t element = head_;
        take(head_);
        return element;
    }

  private:
    static constexpr std::size_t LeafSize = 8;
    static constexpr std::size_t ScannedFirst = 512;
    static constexpr std::size_t ScannedAfter = 8;

    // A candidate's end points as the scan sees them: start, then end.
    struct Ends {
        double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    };

    struct End {
        double x, y;
        std::size_t element;
        bool alive;
    };

    struct Node {
        double minX, minY, maxX, maxY;
        std::size_t parent;
        std::size_t first, last;         // leaves: the ends [first, last) of ends_
        std::size_t low = None, high = None; // inner nodes: the children
        std::size_t earliest = None;     // the earliest unplaced candidate below
        double split = 0.0;              // inner nodes: ends below `low` are at most this
        bool splitX = false;             // far along the split axis, ends below `high` at least
    };

    std::size_t build(std::size_t first, std::size_t last, std::size_t parent) {
        const std::size_t index = nodes_.size();
        nodes_.push_back({});
        Node node{};
        node.parent = parent;
        node.first = first;
        node.last = last;
        node.minX = node.minY = std::numeric_limits<double>::infinity();
        node.maxX = node.maxY = -std::numeric_limits<double>::infinity();
        for (std::size_t i = first; i < last; ++i) {
            node.minX = std::min(node.minX, ends_[i].x);
            node.minY = std::min(node.minY, ends_[i].y);
            node.maxX = std::max(node.maxX, ends_[i].x);
            node.maxY = std::max(node.maxY, ends_[i].y);
        }
        if (last - first <= LeafSize) {
            for (std::size_t i = first; i < last; ++i) {
                const std::size_t element = ends_[i].element;
                // The first end of an element placed in a leaf takes slot 0, the other slot 1.
                const std::size_t slot = 2 * element + endsPlaced_[element]++;
                leafOfEnd_[slot] = index;
                endAt_[slot] = i;
                node.earliest = std::min(node.earliest, element);
            }
            nodes_[index] = node;
            return index;
        }
        const bool splitX = node.maxX - node.minX >= node.maxY - node.minY;
        const std::size_t middle = first + (last - first) / 2;
        std::nth_element(ends_.begin() + static_cast<std::ptrdiff_t>(first),
                         ends_.begin() + static_cast<std::ptrdiff_t>(middle),
                         ends_.begin() + static_cast<std::ptrdiff_t>(last), [splitX](const End& a, const End& b) {
                             return splitX ? a.x < b.x : a.y < b.y;
                         });
        node.splitX = splitX;
        node.split = splitX ? ends_[middle].x : ends_[middle].y;
        nodes_[index] = node;
        const std::size_t low = build(first, middle, index);
        const std::size_t high = build(middle, last, index);
        nodes_[index].low = low;
        nodes_[index].high = high;
        nodes_[index].earliest = std::min(nodes_[low].earliest, nodes_[high].earliest);
        return index;
    }

    // Whether the scan acts on candidate p when the best so far is `limit` and the last
    // candidate it acted on is `after`: p is nearer, or exactly as near and later.
    bool actsOn(std::size_t p, double x, double y, double limit, std::size_t after) const {
        const Ends& ends = at_[p];
        const double nearer =
            std::min(squaredDistance(ends.sx, ends.sy, x, y), squaredDistance(ends.ex, ends.ey, x, y));
        return nearer < limit || (nearer == limit && p > after);
    }

    // The earliest unplaced candidate the scan acts on next (see actsOn); None when there is
    // none. A subtree whose earliest candidate qualifies needs no further look: nothing in it
    // comes before that one. Children are judged before they are stacked, the one holding the
    // earlier candidate first.
    std::size_t nextActedOn(double x, double y, double limit, std::size_t after, std::size_t start) {
        std::size_t found = None;
        // Whether a subtree must be searched; settles `found` when its earliest qualifies.
        const auto worthSearching = [&](std::size_t index) {
            const Node& node = nodes_[index];
            if (node.earliest >= found || nearestInBox(node, x, y) > limit) return false;
            if (actsOn(node.earliest, x, y, limit, after)) {
                found = node.earliest;
                return false;
            }
            return true;
        };
        stack_.clear();
        if (worthSearching(start)) stack_.push_back(start);
        while (!stack_.empty()) {
            const Node& node = nodes_[stack_.back()];
            stack_.pop_back();
            if (node.earliest >= found) continue;
            if (node.low == None) {
                // An element qualifies exactly when one of its ends does, and the leaves of
                // both its ends are looked at, so each end is measured on its own.
                for (std::size_t i = node.first; i < node.last; ++i) {
                    const End& end = ends_[i];
                    if (end.element >= found || !end.alive) continue;
                    const double d = squaredDistance(end.x, end.y, x, y);
                    if (d < limit || (d == limit && end.element > after)) found = end.element;
                }
                continue;
            }
            const bool lowFirst = nodes_[node.low].earliest <= nodes_[node.high].earliest;
            const std::size_t first = lowFirst ? node.low : node.high;
            const std::size_t second = lowFirst ? node.high : node.low;
            const bool searchFirst = worthSearching(first);
            const bool searchSecond = worthSearching(second);
            if (searchSecond) stack_.push_back(second);
            if (searchFirst) stack_.push_back(first);
        }
        return found;
    }

    // The deepest node below `from` that holds every end within squared distance `limit` of
    // (x, y): while the whole disc lies on one side of a node's split, the ends on the other
    // side are all farther. As the best so far only shrinks, the later searches of a place
    // can start there instead of at the root, and find the same candidates.
    std::size_t narrowed(std::size_t from, double x, double y, double limit) const {
        std::size_t index = from;
        while (nodes_[index].low != None) {
            const Node& node = nodes_[index];
            const double offset = node.split - (node.splitX ? x : y);
            if (offset * offset * (1.0 - 1.0e-9) <= limit) break;
            index = offset > 0.0 ? node.low : node.high;
        }
        return index;
    }

    // A lower bound of the squared distance from (x, y) to the ends in a node's box. The
    // offsets to the box edges are never larger than those to the ends inside, and rounding
    // keeps that order, so the bound holds for what squaredDistance gives; the small
    // allowance covers an evaluation with fused multiply-adds.
    static double nearestInBox(const Node& node, double x, double y) {
        const double dx = x < node.minX ? node.minX - x : x > node.maxX ? x - node.maxX : 0.0;
        const double dy = y < node.minY ? node.minY - y : y > node.maxY ? y - node.maxY : 0.0;
        return (dx * dx + dy * dy) * (1.0 - 1.0e-9);
    }
    // Copies the first ScannedFirst unplaced candidates into the compact copy.
    void refillLow() {
        for (const std::size_t position : lowPosition_)
            lowSlot_[position] = None;
        lowPosition_.clear();
        lowEnds_.clear();
        lowDead_ = 0;
        std::size_t scan = firstLive_;
        for (; scan != None && lowPosition_.size() < ScannedFirst; scan = nextLive_[scan]) {
            lowSlot_[scan] = lowPosition_.size();
            lowPosition_.push_back(scan);
            lowEnds_.push_back(at_[scan]);
        }
        lowNearer_.resize(lowPosition_.size());
        lowEnd_ = scan;
    }

    // Recomputes the earliest unplaced candidate of a leaf and of the nodes above it.
    void refresh(std::size_t leaf) {
        Node& node = nodes_[leaf];
        std::size_t earliest = None;
        for (std::size_t i = node.first; i < node.last; ++i) {
            if (ends_[i].alive) earliest = std::min(earliest, ends_[i].element);
        }
        node.earliest = earliest;
        for (std::size_t up = node.parent; up != None; up = nodes_[up].parent) {
            const std::size_t value = std::min(nodes_[nodes_[up].low].earliest, nodes_[nodes_[up].high].earliest);
            if (value == nodes_[up].earliest) break;
            nodes_[up].earliest = value;
        }
    }

    std::vector<Ends> at_;                    // by position
    std::vector<std::uint8_t> alive_;         // not yet placed
    std::vector<std::uint8_t> candidate_;     // a Line or an Arc
    std::vector<End> ends_;                   // two per candidate, in tree order
    std::vector<std::size_t> leafOfEnd_;      // the leaves holding each candidate's two ends
    std::vector<std::size_t> endAt_;          // and their places in ends_
    std::vector<std::uint8_t> endsPlaced_;    // while building: ends given a leaf
    std::vector<Node> nodes_;
    std::vector<std::size_t> stack_;
    std::vector<std::size_t> nextLive_;       // the unplaced candidates in list order
    std::vector<std::size_t> previousLive_;
    std::size_t firstLive_ = None;
    std::vector<std::size_t> lowPosition_;    // the compact copy of the first candidates,
    std::vector<Ends> lowEnds_;               // placed ones moved out of reach
    std::vector<double> lowNearer_;
    std::vector<std::size_t> lowSlot_;        // by position: the place in the copy
    std::size_t lowDead_ = 0;
    std::size_t lowEnd_ = None;               // the first unplaced candidate after the copy
    std::size_t head_ = 0;                    // the first unplaced position
    std::size_t live_ = 0;
};

} // namespace

void chainElements(std::vector<PatternElement>& elements, std::int32_t& elementCounter,
                   const ElementColours& colours) {
    if (elements.size() < 2) return;

    RemainingEntries remaining(elements);
    std::vector<std::uint8_t> reversed(elements.size(), 0);
    std::vector<PatternElement> chained;
    chained.reserve(2 * elements.size() - 1);

    const auto place = [&](std::size_t element) {
        PatternElement placed = elements[element];
        if (reversed[element]) placed.reverse();
        chained.push_back(placed);
    };

    place(0);
    while (!remaining.empty()) {
        const PatternElement& current = chained.back();
        if (isStep(current.kind)) {
            place(remaining.takeFirst());
            continue;
        }
        const Point end = current.end();
        std::size_t winner = remaining.nearest(end.x, end.y, reversed);
        if (winner == RemainingEntries::None) {
            // Nothing lies within reach; the path still goes on, through a step, to the
            // first element left rather than breaking apart.
            winner = remaining.firstCandidate();
            if (winner == RemainingEntries::None) {
                // Only steps and kinds that are never chained are left; they keep their order.
                while (!remaining.empty())
                    place(remaining.takeFirst());
                break;
            }
        }
        const std::size_t element = remaining.elementAt(winner);
        remaining.take(winner);
        PatternElement next = elements[element];
        if (reversed[element]) next.reverse();
        if (next.start() != end) {
            PatternElement step =
                PatternElement::step(ElementKind::Step, end, next.start(), colours.step, 1, 1);
            step.state = ElementState::Normal;
            step.id = ++elementCounter;
            chained.push_back(step);
        }
        chained.push_back(next);
    }
    elements = std::move(chained);
}

} // namespace korva
