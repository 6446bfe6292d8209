#include "formats/Chaining.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace korva {

namespace {

// The elements not yet placed, in list order, with the end points of the candidates as
// doubles side by side so that the nearest-end scan runs over contiguous memory. Entries
// that are no candidates (steps, placed elements) hold NaN, which no comparison accepts.
class RemainingEntries {
  public:
    explicit RemainingEntries(const std::vector<PatternElement>& elements) {
        const std::size_t n = elements.size();
        index_.reserve(n);
        sx_.reserve(n);
        sy_.reserve(n);
        ex_.reserve(n);
        ey_.reserve(n);
        for (std::size_t i = 1; i < n; ++i) {
            const PatternElement& element = elements[i];
            index_.push_back(i);
            if (element.kind == ElementKind::Line || element.kind == ElementKind::Arc) {
                const Point s = element.start();
                const Point e = element.end();
                sx_.push_back(s.x);
                sy_.push_back(s.y);
                ex_.push_back(e.x);
                ey_.push_back(e.y);
            } else {
                pushNonCandidate();
            }
        }
        live_ = index_.size();
    }

    bool empty() const { return live_ == 0; }

    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    // The position of the candidate nearest to (x, y), reversing candidates on the way
    // (see chainElements). `reversed` records which elements are turned.
    std::size_t nearest(double x, double y, std::vector<std::uint8_t>& reversed) {
        // Distances are compared squared: below the starting distance of 1,000,000 the
        // squares of integer offsets are exact in a double and distinct squares have
        // distinct roots, so the order and the ties come out as with the roots.
        double best = 1.0e12;
        std::size_t winner = None;
        const std::size_t size = index_.size();
        for (std::size_t p = head_; p < size; ++p) {
            const double dsx = sx_[p] - x;
            const double dsy = sy_[p] - y;
            const double dex = ex_[p] - x;
            const double dey = ey_[p] - y;
            const double ds = dsx * dsx + dsy * dsy;
            const double de = dex * dex + dey * dey;
            if (ds <= best) {
                best = ds;
                winner = p;
            }
            if (de <= best) {
                best = de;
                winner = p;
                std::swap(sx_[p], ex_[p]);
                std::swap(sy_[p], ey_[p]);
                reversed[index_[p]] ^= 1U;
            }
        }
        return winner;
    }

    // The first remaining candidate, None when only non-candidates are left.
    std::size_t firstCandidate() const {
        for (std::size_t p = head_; p < index_.size(); ++p) {
            if (!std::isnan(sx_[p])) return p;
        }
        return None;
    }

    std::size_t elementAt(std::size_t position) const { return index_[position]; }

    // Removes the entry at `position`; the others keep their order.
    void take(std::size_t position) {
        index_[position] = None;
        sx_[position] = sy_[position] = ex_[position] = ey_[position] =
            std::numeric_limits<double>::quiet_NaN();
        --live_;
        ++dead_;
        while (head_ < index_.size() && index_[head_] == None) {
            ++head_;
            --dead_;
        }
        // Placed entries are squeezed out once they would slow the scans noticeably.
        if (dead_ > 32 && dead_ > live_ / 8) compact();
    }

    // Removes and returns the first remaining entry.
    std::size_t takeFirst() {
        const std::size_t element = index_[head_];
        take(head_);
        return element;
    }

  private:
    void pushNonCandidate() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        sx_.push_back(nan);
        sy_.push_back(nan);
        ex_.push_back(nan);
        ey_.push_back(nan);
    }

    void compact() {
        std::size_t out = 0;
        for (std::size_t p = head_; p < index_.size(); ++p) {
            if (index_[p] == None) continue;
            index_[out] = index_[p];
            sx_[out] = sx_[p];
            sy_[out] = sy_[p];
            ex_[out] = ex_[p];
            ey_[out] = ey_[p];
            ++out;
        }
        index_.resize(out);
        sx_.resize(out);
        sy_.resize(out);
        ex_.resize(out);
        ey_.resize(out);
        head_ = 0;
        dead_ = 0;
    }

    std::vector<std::size_t> index_; // element index, None once placed
    std::vector<double> sx_, sy_, ex_, ey_;
    std::size_t head_ = 0;
    std::size_t live_ = 0;
    std::size_t dead_ = 0; // placed entries at or after head_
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
