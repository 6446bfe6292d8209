#include "formats/Chaining.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace korva {

namespace {

// Only ends within 1,000,000 units count: the squared reach.
constexpr double SquaredReach = 1.0e12;

// What a search that finds nothing gives.
constexpr std::size_t NoPosition = std::numeric_limits<std::size_t>::max();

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
//
// The searches are bound by memory, not by arithmetic: points stay the integers they are
// (a double is made of them where a distance is taken), positions take the narrowest index
// type that holds them, and the two children of a node sit side by side, so that one
// search touches as few cache lines as it can.
template <class Index>
class RemainingEntries {
  public:
    static constexpr Index None = std::numeric_limits<Index>::max();

    RemainingEntries(const std::vector<PatternElement>& elements, ChainingWork& work) : work_(work) {
        const std::size_t n = elements.size();
        at_.assign(n, Ends{});
        alive_.assign(n, 0);
        candidate_.assign(n, 0);
        turnable_.assign(n, 0);
        for (std::size_t i = 1; i < n; ++i) {
            const PatternElement& element = elements[i];
            alive_[i] = 1;
            if (element.kind != ElementKind::Line && element.kind != ElementKind::Arc) continue;
            candidate_[i] = 1;
            const Point s = element.start();
            const Point e = element.end();
            turnable_[i] = s != e;
            at_[i] = {s.x, s.y, e.x, e.y};
            ends_.push_back({s.x, s.y, Index(i)});
            ends_.push_back({e.x, e.y, Index(i)});
        }
        live_ = n - 1;
        nextLive_.assign(n, None);
        previousLive_.assign(n, None);
        for (std::size_t i = n; i-- > 1;) {
            if (!candidate_[i]) continue;
            nextLive_[i] = firstLive_;
            if (firstLive_ != None) previousLive_[firstLive_] = Index(i);
            firstLive_ = Index(i);
        }
        lowSlot_.assign(n, None);
        head_ = n > 1 ? 1 : n;
        if (!ends_.empty()) {
            leafOfEnd_.assign(2 * n, 0);
            endAt_.assign(2 * n, 0);
            std::vector<std::uint8_t> endsPlaced(n, 0);
            // Leaves hold at most LeafSize ends and halving never makes more than twice the
            // leaves a full tree would have, so the nodes never move while they are built.
            nodes_.reserve(4 * (ends_.size() / LeafSize + 1));
            parent_.reserve(nodes_.capacity());
            nodes_.push_back({});
            parent_.push_back(None);
            build(0, 0, ends_.size(), endsPlaced);
        }
        refillLow();
    }

    bool empty() const { return live_ == 0; }

    // The position of the candidate nearest to (x, y), reversing candidates on the way
    // exactly as the scan in list order would (see chainElements). `reversed` records which
    // elements are turned. None when no end is within reach.
    std::size_t nearest(Point at, std::vector<std::uint8_t>& reversed) {
        ++work_.places;
        const double x = at.x;
        const double y = at.y;
        double best = SquaredReach;
        Index winner = None;
        Index lastActedOn = 0; // position 0 is placed first and is never a candidate
        // The latest piece passed over below, and the best when it was.
        Index passedOver = None;
        double passedAt = 0.0;
        // Measures candidate p as the scan does; true when it acts on it. A piece with both
        // ends at one point that is exactly as near as the best so far is passed over: the
        // scan would turn it, which changes nothing, and it would win only as the latest of
        // the nearest, which is settled once the nearest distance is known (below).
        const auto actOn = [&](Index p) {
            Ends& ends = at_[p];
            const double ds = squaredDistance(ends.sx, ends.sy, x, y);
            const double de = squaredDistance(ends.ex, ends.ey, x, y);
            if (ds == best && !turnable_[p]) {
                passedOver = p;
                passedAt = best;
                return false;
            }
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
            if (acted) {
                winner = lastActedOn = p;
                ++work_.actedOn;
            }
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
        // The copy keeps each coordinate in an array of its own, so that the first pass runs
        // on several candidates at once.
        const std::size_t lowCount = lowPosition_.size();
        work_.measured += lowCount;
        {
            const double* sx = low_[0].data();
            const double* sy = low_[1].data();
            const double* ex = low_[2].data();
            const double* ey = low_[3].data();
            double* nearer = lowNearer_.data();
            for (std::size_t i = 0; i < lowCount; ++i) {
                const double ds = squaredDistance(sx[i], sy[i], x, y);
                const double de = squaredDistance(ex[i], ey[i], x, y);
                nearer[i] = de < ds ? de : ds;
            }
        }
        for (std::size_t i = 0; i < lowCount; ++i)
            if (lowNearer_[i] * (1.0 - 1.0e-9) <= best) actOn(lowPosition_[i]);
        Index scan = lowEnd_;
        Index start = 0;
        std::size_t hint = 0;
        actedBeyondCopy_.clear();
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
            // As the path moves on by one piece, the scan mostly acts on the candidates it
            // acted on at the place before. The first of those it would act on now bounds
            // the search: only an earlier candidate can come before it. One that it would
            // not act on now never comes into question again at this place.
            Index bound = None;
            for (; hint < hints_.size(); ++hint) {
                const Index h = hints_[hint];
                if (h > lastActedOn && h >= lowEnd_ && alive_[h] && actsOn(h, x, y, best, lastActedOn)) {
                    bound = h;
                    break;
                }
            }
            ++work_.searches;
            const Index p = nextActedOn(x, y, best, lastActedOn, start, bound);
            if (p == None) break;
            actOn(p);
            actedBeyondCopy_.push_back(p);
            scan = nextLive_[p];
            for (std::size_t scanned = 0; scan != None && scanned < ScannedAfter; ++scanned, scan = nextLive_[scan])
                if (actOn(scan)) scanned = 0;
        }
        hints_.swap(actedBeyondCopy_);
        // The winner is the latest candidate at the nearest distance: one the scan acted on,
        // or one with both ends at one point, passed over above or never looked at.
        if (passedOver != None && passedAt == best && (winner == None || passedOver > winner)) winner = passedOver;
        if (!nodes_.empty()) {
            const Index latest = latestAt(x, y, best, winner == None ? 0 : winner);
            if (latest != None) winner = latest;
        }
        return winner == None ? NoPosition : winner;
    }

    // The first remaining candidate, NoPosition when only non-candidates are left.
    std::size_t firstCandidate() const { return firstLive_ == None ? NoPosition : firstLive_; }

    void take(std::size_t position) {
        alive_[position] = 0;
        --live_;
        while (head_ < alive_.size() && !alive_[head_])
            ++head_;
        if (candidate_[position]) {
            const Index p = Index(position);
            if (lowSlot_[p] != None) {
                // Far beyond any end: the compact copy never passes it again.
                constexpr double far = std::numeric_limits<double>::infinity();
                for (std::vector<double>& coordinates : low_)
                    coordinates[lowSlot_[p]] = far;
                lowSlot_[p] = None;
                ++lowDead_;
            }
            if (p == lowEnd_) lowEnd_ = nextLive_[p];
            const Index before = previousLive_[p];
            const Index after = nextLive_[p];
            (before == None ? firstLive_ : nextLive_[before]) = after;
            if (after != None) previousLive_[after] = before;
            leaveTree(p);
        }
    }

    // Removes and returns the first remaining entry, candidate or not.
    std::size_t takeFirst() {
        const std::size_t element = head_;
        take(head_);
        return element;
    }

  private:
    static constexpr std::size_t LeafSize = 16;
    static constexpr std::size_t ScannedFirst = 128;
    static constexpr std::size_t ScannedAfter = 8;

    // A candidate's end points as the scan sees them: start, then end.
    struct Ends {
        std::int32_t sx = 0, sy = 0, ex = 0, ey = 0;
    };

    // One end in a leaf; `element` is None once the element is placed, so that the earliest
    // of a leaf is a plain minimum and a placed end never qualifies.
    struct End {
        std::int32_t x, y;
        Index element;
    };

    // A box of ends and the earliest unplaced candidate among them. An inner node's children
    // are nodes `child` and `child + 1`; a leaf (child None) holds the ends [first, last).
    struct Node {
        std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
        Index earliest = None;
        Index earliestTurnable = None; // the earliest with two distinct ends
        Index latestPoint = 0;         // the latest with both ends at one point; 0: none
        Index child = None;
        Index first = 0, last = 0;
        bool onePoint() const { return minX == maxX && minY == maxY; }
    };

    void build(std::size_t index, std::size_t first, std::size_t last, std::vector<std::uint8_t>& endsPlaced) {
        Node node;
        node.minX = node.minY = std::numeric_limits<std::int32_t>::max();
        node.maxX = node.maxY = std::numeric_limits<std::int32_t>::min();
        for (std::size_t i = first; i < last; ++i) {
            node.minX = std::min(node.minX, ends_[i].x);
            node.minY = std::min(node.minY, ends_[i].y);
            node.maxX = std::max(node.maxX, ends_[i].x);
            node.maxY = std::max(node.maxY, ends_[i].y);
        }
        if (last - first <= LeafSize) {
            node.first = Index(first);
            node.last = Index(last);
            for (std::size_t i = first; i < last; ++i) {
                const Index element = ends_[i].element;
                // The first end of an element placed in a leaf takes slot 0, the other slot 1.
                const std::size_t slot = 2 * std::size_t(element) + endsPlaced[element]++;
                leafOfEnd_[slot] = Index(index);
                endAt_[slot] = Index(i);
            }
            nodes_[index] = node;
            summarise(nodes_[index]);
            return;
        }
        // Split across the longer side of the box, in 64 bits: the sides of a box of 32-bit
        // points do not fit in 32. Ends at one point go by position, so that a pile of pieces
        // on one spot falls into boxes that are one point and hold neighbouring positions.
        const bool splitX = std::int64_t(node.maxX) - node.minX >= std::int64_t(node.maxY) - node.minY;
        const std::size_t middle = first + (last - first) / 2;
        std::nth_element(ends_.begin() + static_cast<std::ptrdiff_t>(first),
                         ends_.begin() + static_cast<std::ptrdiff_t>(middle),
                         ends_.begin() + static_cast<std::ptrdiff_t>(last), [splitX](const End& a, const End& b) {
                             return splitX ? std::tie(a.x, a.y, a.element) < std::tie(b.x, b.y, b.element)
                                           : std::tie(a.y, a.x, a.element) < std::tie(b.y, b.x, b.element);
                         });
        const std::size_t child = nodes_.size();
        nodes_.resize(child + 2);
        parent_.resize(child + 2, Index(index));
        node.child = Index(child);
        build(child, first, middle, endsPlaced);
        build(child + 1, middle, last, endsPlaced);
        nodes_[index] = node;
        combine(nodes_[index]);
    }

    // A leaf's summary from its ends.
    void summarise(Node& node) const {
        node.earliest = None;
        node.earliestTurnable = None;
        node.latestPoint = 0;
        for (Index i = node.first; i < node.last; ++i) {
            const Index element = ends_[i].element;
            if (element == None) continue;
            node.earliest = std::min(node.earliest, element);
            if (turnable_[element]) {
                node.earliestTurnable = std::min(node.earliestTurnable, element);
            } else {
                node.latestPoint = std::max(node.latestPoint, element);
            }
        }
    }

    // An inner node's summary from its children; false when it did not change.
    bool combine(Node& node) const {
        const Node& low = nodes_[node.child];
        const Node& high = nodes_[node.child + 1];
        const Index earliest = std::min(low.earliest, high.earliest);
        const Index turnable = std::min(low.earliestTurnable, high.earliestTurnable);
        const Index latest = std::max(low.latestPoint, high.latestPoint);
        if (earliest == node.earliest && turnable == node.earliestTurnable && latest == node.latestPoint) return false;
        node.earliest = earliest;
        node.earliestTurnable = turnable;
        node.latestPoint = latest;
        return true;
    }

    // Whether the scan acts on candidate p when the best so far is `limit` and the last
    // candidate it acted on is `after`: p is nearer, or exactly as near and later.
    bool actsOn(Index p, double x, double y, double limit, Index after) const {
        const Ends& ends = at_[p];
        const double nearer =
            std::min(squaredDistance(ends.sx, ends.sy, x, y), squaredDistance(ends.ex, ends.ey, x, y));
        return nearer < limit || (nearer == limit && p > after && turnable_[p]);
    }

    // The earliest unplaced candidate the scan acts on next (see actsOn), `bound` when none
    // comes before that one. Only subtrees that hold a candidate earlier than the one found
    // so far and an end near enough are searched, the one holding the earlier candidate
    // first. (Measuring a subtree's earliest candidate before going down into it costs more
    // than it saves: it is seldom the one.)
    Index nextActedOn(double x, double y, double limit, Index after, Index start, Index bound) {
        Index found = bound;
        // Pieces with both ends at one point qualify only when nearer than the limit.
        const auto worthSearching = [&](const Node& node) {
            const double near = nearestInBox(node, x, y);
            return (node.earliest < found && near < limit) || (node.earliestTurnable < found && near <= limit);
        };
        stack_.clear();
        if (worthSearching(nodes_[start])) stack_.push_back(start);
        while (!stack_.empty()) {
            const Node& node = nodes_[stack_.back()];
            stack_.pop_back();
            ++work_.nodes;
            if (node.earliest >= found) continue;
            if (node.child == None) {
                // An element qualifies exactly when one of its ends does, and the leaves of
                // both its ends are looked at, so each end is measured on its own. Placed
                // ends carry None and are never earlier than what was found.
                for (Index i = node.first; i < node.last; ++i) {
                    const End& end = ends_[i];
                    if (end.element >= found) continue;
                    ++work_.measured;
                    const double d = squaredDistance(end.x, end.y, x, y);
                    if (d < limit || (d == limit && end.element > after && turnable_[end.element])) found = end.element;
                }
                continue;
            }
            const Index low = node.child;
            const Index high = low + 1;
            const bool lowFirst = nodes_[low].earliest <= nodes_[high].earliest;
            const Index first = lowFirst ? low : high;
            const Index second = lowFirst ? high : low;
            const bool searchFirst = worthSearching(nodes_[first]);
            const bool searchSecond = worthSearching(nodes_[second]);
            if (searchSecond) stack_.push_back(second);
            if (searchFirst) stack_.push_back(first);
        }
        return found;
    }

    // The deepest node below `from` that holds every end within squared distance `limit` of
    // (x, y): while one child's box lies wholly beyond that distance, the other child holds
    // all that is near enough. As the best so far only shrinks, the later searches of a
    // place can start there instead of at the root, and find the same candidates.
    Index narrowed(Index from, double x, double y, double limit) const {
        Index index = from;
        while (nodes_[index].child != None) {
            const Index low = nodes_[index].child;
            const bool lowFar = nearestInBox(nodes_[low], x, y) > limit;
            const bool highFar = nearestInBox(nodes_[low + 1], x, y) > limit;
            if (lowFar == highFar) break;
            index = lowFar ? low + 1 : low;
        }
        return index;
    }

    // A lower bound of the squared distance from (x, y) to the ends in a node's box. The
    // offsets to the box edges are never larger than those to the ends inside, and rounding
    // keeps that order, so the bound holds for what squaredDistance gives; the small
    // allowance covers an evaluation with fused multiply-adds.
    static double nearestInBox(const Node& node, double x, double y) {
        if (node.onePoint()) return squaredDistance(node.minX, node.minY, x, y);
        const double minX = node.minX, maxX = node.maxX, minY = node.minY, maxY = node.maxY;
        const double dx = x < minX ? minX - x : x > maxX ? x - maxX : 0.0;
        const double dy = y < minY ? minY - y : y > maxY ? y - maxY : 0.0;
        return (dx * dx + dy * dy) * (1.0 - 1.0e-9);
    }

    // An upper bound of the squared distance from (x, y) to the ends in a node's box.
    static double farthestInBox(const Node& node, double x, double y) {
        const double dx = std::max(std::fabs(x - node.minX), std::fabs(x - node.maxX));
        const double dy = std::max(std::fabs(y - node.minY), std::fabs(y - node.maxY));
        return (dx * dx + dy * dy) * (1.0 + 1.0e-9);
    }

    // The latest candidate with both ends at one point in the tree, later than `after` and
    // at exactly squared distance `limit`; None when there is none. (A later one with two
    // distinct ends that near the scan turns, and it wins.)
    Index latestAt(double x, double y, double limit, Index after) {
        Index found = None;
        Index latest = after;
        stack_.clear();
        stack_.push_back(0);
        while (!stack_.empty()) {
            const Node& node = nodes_[stack_.back()];
            stack_.pop_back();
            ++work_.nodes;
            if (node.latestPoint <= latest || nearestInBox(node, x, y) > limit || farthestInBox(node, x, y) < limit) continue;
            if (node.child == None) {
                for (Index i = node.first; i < node.last; ++i) {
                    const End& end = ends_[i];
                    if (end.element == None || end.element <= latest || turnable_[end.element]) continue;
                    ++work_.measured;
                    if (squaredDistance(end.x, end.y, x, y) == limit) found = latest = end.element;
                }
                continue;
            }
            // The later child first: what it finds prunes the other.
            const Index low = node.child;
            const bool highFirst = nodes_[low + 1].latestPoint >= nodes_[low].latestPoint;
            stack_.push_back(highFirst ? low : low + 1);
            stack_.push_back(highFirst ? low + 1 : low);
        }
        return found;
    }

    // Copies the first ScannedFirst unplaced candidates into the compact copy.
    //
    // The tree leaves out the candidates in the copy: they are measured there, and so the
    // earliest candidate of a node is one the searches may still find. A candidate stays in
    // the copy until it is placed, as the copy is only ever refilled from behind.
    void refillLow() {
        for (const Index position : lowPosition_)
            lowSlot_[position] = None;
        lowPosition_.clear();
        for (std::vector<double>& coordinates : low_)
            coordinates.clear();
        lowDead_ = 0;
        Index scan = firstLive_;
        for (; scan != None && lowPosition_.size() < ScannedFirst; scan = nextLive_[scan]) {
            leaveTree(scan);
            lowSlot_[scan] = Index(lowPosition_.size());
            lowPosition_.push_back(scan);
            const Ends& ends = at_[scan];
            low_[0].push_back(ends.sx);
            low_[1].push_back(ends.sy);
            low_[2].push_back(ends.ex);
            low_[3].push_back(ends.ey);
        }
        lowNearer_.resize(lowPosition_.size());
        lowEnd_ = scan;
    }

    // Takes candidate p's ends out of the tree.
    void leaveTree(Index p) {
        const std::size_t slot = 2 * std::size_t(p);
        if (ends_[endAt_[slot]].element == None) return;
        ends_[endAt_[slot]].element = None;
        ends_[endAt_[slot + 1]].element = None;
        refresh(leafOfEnd_[slot]);
        refresh(leafOfEnd_[slot + 1]);
    }

    // Recomputes the earliest unplaced candidate of a leaf and of the nodes above it.
    void refresh(Index leaf) {
        summarise(nodes_[leaf]);
        for (Index up = parent_[leaf]; up != None; up = parent_[up])
            if (!combine(nodes_[up])) break;
    }

    ChainingWork& work_;
    std::vector<Ends> at_;                    // by position
    std::vector<std::uint8_t> alive_;         // not yet placed
    std::vector<std::uint8_t> candidate_;     // a Line or an Arc
    std::vector<std::uint8_t> turnable_;      // with two distinct ends
    std::vector<End> ends_;                   // two per candidate, in tree order
    std::vector<Index> leafOfEnd_;            // the leaves holding each candidate's two ends
    std::vector<Index> endAt_;                // and their places in ends_
    std::vector<Node> nodes_;
    std::vector<Index> parent_;               // by node
    std::vector<Index> stack_;
    std::vector<Index> hints_;                // the searches' finds at the place before
    std::vector<Index> actedBeyondCopy_;      // and at this place
    std::vector<Index> nextLive_;             // the unplaced candidates in list order
    std::vector<Index> previousLive_;
    Index firstLive_ = None;
    std::vector<Index> lowPosition_;          // the compact copy of the first candidates,
    std::array<std::vector<double>, 4> low_;  // start x, y, end x, y; placed ones at infinity
    std::vector<double> lowNearer_;
    std::vector<Index> lowSlot_;              // by position: the place in the copy
    std::size_t lowDead_ = 0;
    Index lowEnd_ = None;                     // the first unplaced candidate after the copy
    std::size_t head_ = 0;                    // the first unplaced position
    std::size_t live_ = 0;
};

template <class Index>
void chain(std::vector<PatternElement>& elements, std::int32_t& elementCounter, const ElementColours& colours,
           ChainingWork& work) {
    RemainingEntries<Index> remaining(elements, work);
    std::vector<std::uint8_t> reversed(elements.size(), 0);
    std::vector<PatternElement> chained;
    chained.reserve(2 * elements.size() - 1);

    const auto place = [&](std::size_t element) {
        if (reversed[element]) elements[element].reverse();
        chained.push_back(std::move(elements[element]));
    };

    place(0);
    while (!remaining.empty()) {
        const PatternElement& current = chained.back();
        if (isStep(current.kind)) {
            place(remaining.takeFirst());
            continue;
        }
        const Point end = current.end();
        std::size_t winner = remaining.nearest(end, reversed);
        if (winner == NoPosition) {
            // Nothing lies within reach; the path still goes on, through a step, to the
            // first element left rather than breaking apart.
            winner = remaining.firstCandidate();
            if (winner == NoPosition) {
                // Only steps and kinds that are never chained are left; they keep their order.
                while (!remaining.empty())
                    place(remaining.takeFirst());
                break;
            }
        }
        remaining.take(winner);
        if (reversed[winner]) elements[winner].reverse();
        const Point start = elements[winner].start();
        if (start != end) {
            PatternElement step = PatternElement::step(ElementKind::Step, end, start, colours.step, 1, 1);
            step.state = ElementState::Normal;
            step.id = ++elementCounter;
            chained.push_back(step);
        }
        chained.push_back(std::move(elements[winner]));
    }
    elements = std::move(chained);
}

} // namespace

void chainElements(std::vector<PatternElement>& elements, std::int32_t& elementCounter,
                   const ElementColours& colours, ChainingWork* work) {
    if (elements.size() < 2) return;
    ChainingWork ignored;
    ChainingWork& counted = work ? *work : ignored;
    // 32-bit indices halve the memory the searches walk. They must hold every position, the
    // two ends of each candidate and the tree's nodes (fewer than the ends), and leave the
    // all-ones value free to mean "none".
    if (elements.size() <= std::numeric_limits<std::uint32_t>::max() / 4) {
        chain<std::uint32_t>(elements, elementCounter, colours, counted);
    } else {
        chain<std::size_t>(elements, elementCounter, colours, counted);
    }
}

} // namespace korva
