// The element list's container against a std::list model: order, both walking directions,
// positions that survive inserts and removals elsewhere, slot reuse and emptying.
#include "model/ElementList.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <map>
#include <random>
#include <vector>

using namespace korva;

namespace {

// Entries are told apart by their id; a history record carries its tag in its ids.
Entry tagged(std::int32_t tag) {
    // Multiples of 7 become history records carrying the tag in ids[0], and other multiples of 5
    // become fills; 35 is checked for 7 first and so is a history record, while 10 is a fill.
    if (tag % 7 == 0) {
        HistoryRecord record;
        record.ids = {tag};
        return Entry(std::move(record));
    }
    PatternElement element = PatternElement::line({tag, 0}, {tag, 1}, 0);
    element.id = tag;
    // The fill factory replaces the whole element, so the id is set again afterwards; the tag also
    // becomes the fill's point count, which the copy test reads back.
    if (tag % 5 == 0) element = PatternElement::fill(ElementKind::Tatami, 4.0, 4.0, tag, {}, {});
    element.id = tag;
    return Entry(std::move(element));
}

std::int32_t tagOf(const Entry& entry) {
    if (const HistoryRecord* record = asHistory(entry)) return record->ids.at(0);
    // Every entry that is not a history record is built as an element here, so asElement is not
    // null.
    return asElement(entry)->id;
}

std::vector<std::int32_t> forward(const ElementList& list) {
    std::vector<std::int32_t> tags;
    for (const Entry& entry : list) tags.push_back(tagOf(entry));
    return tags;
}

std::vector<std::int32_t> backward(const ElementList& list) {
    std::vector<std::int32_t> tags;
    for (auto it = list.rbegin(); it != list.rend(); ++it) tags.push_back(tagOf(*it));
    return tags;
}

// Walking both directions checks the links each way, not only the forward order.
void expectSame(const ElementList& list, const std::list<std::int32_t>& model, const char* when) {
    const std::vector<std::int32_t> expected(model.begin(), model.end());
    ASSERT_EQ(forward(list), expected) << when;
    ASSERT_EQ(backward(list), std::vector<std::int32_t>(expected.rbegin(), expected.rend())) << when;
    ASSERT_EQ(list.size(), expected.size()) << when;
    ASSERT_EQ(list.empty(), expected.empty()) << when;
}

} // namespace

TEST(EntryStore, RandomEditsKeepOrderAndEveryHeldPosition) {
    // Several thousand entries span blocks, and erasing most then refilling reuses slots.
    std::mt19937 random(20261216);
    ElementList list;
    std::list<std::int32_t> model;
    // Every stored position must still point at its own tag after any number of inserts and erases
    // elsewhere.
    std::map<std::int32_t, ElementList::iterator> held; // a position for every live tag
    std::int32_t nextTag = 1;

    // Steps through both containers in parallel; n may equal the size, which gives end().
    auto positionOf = [&](std::size_t n) {
        auto it = list.begin();
        auto modelIt = model.begin();
        for (std::size_t i = 0; i < n; ++i, ++it, ++modelIt) {}
        return std::make_pair(it, modelIt);
    };

    for (int round = 0; round < 3; ++round) {
        for (int op = 0; op < 3000; ++op) {
            const auto choice = random() % 10;
            // An empty model always pushes, so the erase branch never picks from an empty list.
            if (choice < 4 || model.empty()) {
                const std::int32_t tag = nextTag++;
                list.push_back(tagged(tag));
                model.push_back(tag);
                held[tag] = std::prev(list.end());
            } else if (choice < 7) {
                // The extra position (size + 1) lets an insert land at end().
                const auto [it, modelIt] = positionOf(random() % (model.size() + 1));
                const std::int32_t tag = nextTag++;
                const ElementList::iterator added = list.insert(it, tagged(tag));
                model.insert(modelIt, tag);
                held[tag] = added;
                ASSERT_EQ(std::next(added), it) << "insert goes in front of its position";
            } else {
                const auto [it, modelIt] = positionOf(random() % model.size());
                const std::int32_t tag = *modelIt;
                // Erase must return the entry that followed the erased one, or end() if it was
                // last.
                const ElementList::iterator after = list.erase(it);
                const auto modelAfter = model.erase(modelIt);
                held.erase(tag);
                if (modelAfter == model.end())
                    ASSERT_EQ(after, list.end());
                else
                    ASSERT_EQ(tagOf(*after), *modelAfter);
            }
        }
        expectSame(list, model, "after a round of edits");
        for (const auto& [tag, position] : held) ASSERT_EQ(tagOf(*position), tag) << "a held position moved";

        // Thin it out to a few entries, then grow again into the freed slots.
        while (model.size() > 5) {
            const auto [it, modelIt] = positionOf(random() % model.size());
            held.erase(*modelIt);
            list.erase(it);
            model.erase(modelIt);
        }
        expectSame(list, model, "thinned out");
    }
}

TEST(EntryStore, EmptiesCopiesAndMoves) {
    ElementList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_EQ(list.rbegin(), list.rend());

    for (std::int32_t tag = 1; tag <= 3000; ++tag) list.emplace_back(tagged(tag));
    // The end position is saved so the test can show it still equals end() after everything is
    // erased.
    const ElementList::const_iterator end = list.end();
    list.erase(list.begin(), list.end());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), end) << "the end stays the end";
    list.push_back(tagged(8));
    EXPECT_EQ(tagOf(list.front()), 8);
    EXPECT_EQ(tagOf(list.back()), 8);
    EXPECT_EQ(std::prev(list.end()), list.begin());

    list.clear();
    EXPECT_TRUE(list.empty());
    for (std::int32_t tag = 1; tag <= 1500; ++tag) list.push_back(tagged(tag));
    auto middle = std::next(list.begin(), 700);
    // This erases tags 11 to 700, so middle now holds tag 701 and tags 1 to 10 stay in front.
    list.erase(std::next(list.begin(), 10), middle);

    const ElementList copy = list;
    EXPECT_EQ(forward(copy), forward(list));
    // Index 4 holds tag 5, a fill whose point count is 5, so a copy that shared or dropped fill
    // data would fail here.
    EXPECT_EQ(asElement(*std::next(copy.begin(), 4))->fill().pointCount, 5) << "fill data copied with its entry";

    // Positions taken before the move stay usable with the list that received the entries.
    ElementList moved = std::move(list);
    EXPECT_EQ(tagOf(*middle), 701) << "a position survives the move of its list";
    moved.insert(middle, tagged(9999));
    // Inserting before middle puts 9999 at index 10, straight after tag 10.
    EXPECT_EQ(tagOf(*std::next(moved.begin(), 10)), 9999);
    EXPECT_EQ(moved.size(), copy.size() + 1);

    ElementList assigned;
    assigned = copy;
    // Tag 14 is a multiple of 7, so the last entry must be a history record.
    assigned = ElementList{tagged(1), tagged(14)};
    EXPECT_EQ(forward(assigned), (std::vector<std::int32_t>{1, 14}));
    EXPECT_EQ(asHistory(assigned.back())->ids[0], 14);
}
