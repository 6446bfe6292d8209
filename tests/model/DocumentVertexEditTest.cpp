// The document's side of Modify: grab marks that are not changes, the drop of grabbed vertices
// with its record, and inserting and removing elements by id.
#include "model/CMyDoc.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

using namespace korva;

namespace {

// Lines 1 and 2, the arc 3 and the line 4 along the x axis; line 4 hidden by an Undo.
CMyDoc pathWithAnUndoneTail() {
    CMyDoc doc;
    doc.append(PatternElement::line({0, 0}, {10, 0}, 0));
    doc.append(PatternElement::line({10, 0}, {20, 0}, 0));
    doc.append(PatternElement::curve(ElementKind::Arc, {20, 0}, {25, 5}, {30, 0}, 0));
    doc.append(PatternElement::line({30, 0}, {40, 0}, 0));
    EXPECT_EQ(doc.undoLast().taken, CMyDoc::UndoStep::Taken::Element);
    doc.SetModifiedFlag(false);
    return doc;
}

const PatternElement* byId(const CMyDoc& doc, std::int32_t id) {
    for (const Entry& entry : doc.elements())
        if (const PatternElement* element = asElement(entry); element != nullptr && element->id == id) return element;
    return nullptr;
}

} // namespace

TEST(DocumentVertexEdit, MarksTouchLiveElementsOnlyAndAreNoChange) {
    CMyDoc doc = pathWithAnUndoneTail();
    EXPECT_EQ(doc.markLive({{1, ElementState::GrabbedEnd}, {4, ElementState::GrabbedStart}, {99, 20}}), 1u);
    EXPECT_EQ(byId(doc, 1)->state, ElementState::GrabbedEnd);
    EXPECT_EQ(byId(doc, 4)->state, ElementState::Undone); // hidden stays hidden
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.undoPending()); // a Redo still has its line to bring back
}

TEST(DocumentVertexEdit, ADropMovesEachNamedVertexDiscardsWhatCouldBeRedoneAndRecordsEveryId) {
    CMyDoc doc = pathWithAnUndoneTail();
    const std::vector<CMyDoc::MovedVertex> moved =
        doc.dropVertices({{1, CMyDoc::Vertex::End}, {2, CMyDoc::Vertex::Start}, {3, CMyDoc::Vertex::Through}}, {12, 3});
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].id, 1);
    EXPECT_EQ(moved[0].from, (Point{10, 0}));
    EXPECT_EQ(moved[2].from, (Point{25, 5}));
    EXPECT_EQ(byId(doc, 1)->end(), (Point{12, 3}));
    EXPECT_EQ(byId(doc, 1)->state, ElementState::MovedEnd);
    EXPECT_EQ(byId(doc, 2)->start(), (Point{12, 3}));
    EXPECT_EQ(byId(doc, 2)->state, ElementState::MovedStart);
    EXPECT_EQ(byId(doc, 3)->points[1], (Point{12, 3}));
    EXPECT_EQ(byId(doc, 3)->state, ElementState::MovedThrough);
    EXPECT_EQ(byId(doc, 4), nullptr); // the undone line went before the change
    EXPECT_FALSE(doc.undoPending());
    EXPECT_TRUE(doc.IsModified());
    const HistoryRecord* record = asHistory(doc.elements().back());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, ElementKind::HistoryPointDrag);
    EXPECT_EQ(record->ids, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(record->values, (std::array<std::int32_t, 4>{12, 3, 10, 0}));

    // Nothing live to move (a line has no through point, a hidden element is not there to
    // grab): nothing changes, nothing is recorded, nothing is discarded.
    CMyDoc untouched = pathWithAnUndoneTail();
    const std::size_t entries = untouched.size();
    EXPECT_TRUE(untouched.dropVertices({{1, CMyDoc::Vertex::Through}, {4, CMyDoc::Vertex::Start}}, {5, 5}).empty());
    EXPECT_EQ(untouched.size(), entries);
    EXPECT_TRUE(untouched.undoPending());
    EXPECT_FALSE(untouched.IsModified());
}

TEST(DocumentVertexEdit, InsertsInFrontOfAnElementAndReplacesItByTheDetour) {
    CMyDoc doc = pathWithAnUndoneTail();
    EXPECT_EQ(doc.insertBefore(99, PatternElement::line({0, 0}, {1, 1}, 0)), 0);
    EXPECT_FALSE(doc.replaceWithDetour(99, 5));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.undoPending());

    const std::int32_t id = doc.insertBefore(2, PatternElement::line({10, 0}, {15, 9}, 0));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(doc.insertBefore(2, PatternElement::line({15, 9}, {20, 0}, 0)), 6);
    EXPECT_TRUE(doc.replaceWithDetour(2, 5));
    std::vector<std::int32_t> order;
    for (const Entry& entry : doc.elements())
        if (const PatternElement* element = liveDrawable(entry)) order.push_back(element->id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 5, 6, 3})); // the undone line 4 went with the first change
    EXPECT_EQ(byId(doc, 2)->state, ElementState::Replaced);
    const HistoryRecord* record = asHistory(doc.elements().back());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, ElementKind::HistoryReroute);
    EXPECT_EQ(record->ids, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(record->values[0], 2);
    EXPECT_TRUE(doc.IsModified());
}

// Undo takes back the last edit, whatever it was: a drop puts every vertex back where it
// was (the vertices a drop gathers need not have been at one place), a re-route brings back
// the element it replaced; Redo does them again, and a change after the Undo frees the detour.
TEST(DocumentVertexEdit, UndoAndRedoTakeBackAndDoAgainADropAndAReRoute) {
    CMyDoc doc;
    doc.append(PatternElement::line({0, 0}, {10, 0}, 0));
    doc.append(PatternElement::line({10, 0}, {20, 0}, 0));
    doc.append(PatternElement::curve(ElementKind::Arc, {20, 0}, {25, 5}, {30, 0}, 0));
    const auto shape = [&] {
        std::vector<std::array<Point, 3>> found;
        for (const Entry& entry : doc.elements())
            if (const PatternElement* element = liveDrawable(entry)) found.push_back(element->points);
        return found;
    };
    const auto before = shape();
    ASSERT_EQ(doc.dropVertices({{1, CMyDoc::Vertex::Start}, {2, CMyDoc::Vertex::End}, {3, CMyDoc::Vertex::Through}},
                               {21, 2})
                  .size(),
              3u);
    const auto dropped = shape();
    const CMyDoc::UndoStep undone = doc.undoLast();
    EXPECT_EQ(undone.taken, CMyDoc::UndoStep::Taken::Record);
    EXPECT_EQ(undone.record.kind, ElementKind::HistoryPointDrag);
    EXPECT_EQ(shape(), before);
    EXPECT_EQ(byId(doc, 2)->state, ElementState::Normal);
    EXPECT_EQ(doc.redoFirst().taken, CMyDoc::UndoStep::Taken::Record);
    EXPECT_EQ(shape(), dropped);
    EXPECT_EQ(byId(doc, 2)->state, ElementState::MovedEnd);

    // A re-route of line 2 after the drop: Undo takes the re-route back first, then the drop.
    // Line 2 runs from (10, 0) to (21, 2) now; the detour goes by (15, 9).
    ASSERT_EQ(doc.insertBefore(2, PatternElement::line({10, 0}, {15, 9}, 0)), 4);
    ASSERT_EQ(doc.insertBefore(2, PatternElement::line({15, 9}, {21, 2}, 0)), 5);
    ASSERT_TRUE(doc.replaceWithDetour(2, 4));
    const auto rerouted = shape();
    EXPECT_EQ(doc.undoLast().record.kind, ElementKind::HistoryReroute);
    EXPECT_EQ(shape(), dropped);
    EXPECT_EQ(byId(doc, 4)->state, ElementState::DetourUndone);
    EXPECT_EQ(doc.undoLast().record.kind, ElementKind::HistoryPointDrag);
    EXPECT_EQ(shape(), before);
    EXPECT_EQ(doc.redoFirst().record.kind, ElementKind::HistoryPointDrag);
    EXPECT_EQ(doc.redoFirst().record.kind, ElementKind::HistoryReroute);
    EXPECT_EQ(shape(), rerouted);

    EXPECT_EQ(doc.undoLast().record.kind, ElementKind::HistoryReroute);
    doc.append(PatternElement::line({30, 0}, {40, 0}, 0)); // discards the undone re-route
    EXPECT_EQ(byId(doc, 4), nullptr);
    EXPECT_EQ(byId(doc, 5), nullptr);
    EXPECT_EQ(byId(doc, 2)->state, ElementState::Normal);
    EXPECT_EQ(shape().size(), 4u);
}

// The discard an insertion starts with can take the element it was to go in front of away: an
// element an undone Paste hid goes with its record. The insertion is refused, and the list
// stays whole.
TEST(DocumentVertexEdit, AnInsertInFrontOfAnElementTheDiscardFreesIsRefused) {
    CMyDoc doc;
    doc.append(PatternElement::line({0, 0}, {10, 0}, 0));
    doc.setState(doc.elements().begin(), ElementState::Selected);
    ASSERT_EQ(doc.copySelection(), 1u);
    const CMyDoc::PasteResult pasted = doc.paste(Point{10, 0}, {});
    ASSERT_EQ(pasted.pasted, 1u);
    ASSERT_EQ(doc.undoLast().taken, CMyDoc::UndoStep::Taken::Record);
    ASSERT_TRUE(doc.undoPending());

    EXPECT_EQ(doc.insertBefore(2, PatternElement::line({10, 0}, {15, 5}, 0)), 0);
    std::vector<std::int32_t> order;
    for (const Entry& entry : doc.elements())
        if (const PatternElement* element = asElement(entry)) order.push_back(element->id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(doc.undoPending());
}

// A Delete closes the path by moving what follows: a drop taken back after it moves its
// vertices back by the distance it moved them, and a drop of an element the Delete took is
// forgotten, since taking it back would pull the path apart again.
TEST(DocumentVertexEdit, AfterADeleteADropIsTakenBackByItsDistanceOrForgottenWithItsElement) {
    const auto fourLines = [] {
        CMyDoc doc;
        for (int x = 0; x < 40; x += 10) doc.append(PatternElement::line({x, 0}, {x + 10, 0}, 0));
        return doc;
    };
    const auto segments = [](const CMyDoc& doc) {
        std::vector<std::array<Point, 2>> found;
        for (const Entry& entry : doc.elements())
            if (const PatternElement* element = liveDrawable(entry)) found.push_back({element->start(), element->end()});
        return found;
    };

    CMyDoc shifted = fourLines();
    shifted.dropVertices({{3, CMyDoc::Vertex::End}, {4, CMyDoc::Vertex::Start}}, {25, 5});
    shifted.setState(shifted.elements().begin(), ElementState::Selected);
    ASSERT_EQ(shifted.deleteSelection().removed, 1u); // everything after line 1 moves by (-10, 0)
    EXPECT_EQ(shifted.undoLast().record.kind, ElementKind::HistoryPointDrag);
    EXPECT_EQ(segments(shifted),
              (std::vector<std::array<Point, 2>>{{{{0, 0}, {10, 0}}}, {{{10, 0}, {20, 0}}}, {{{20, 0}, {30, 0}}}}));

    CMyDoc orphaned = fourLines();
    orphaned.dropVertices({{1, CMyDoc::Vertex::End}, {2, CMyDoc::Vertex::Start}}, {12, 3});
    orphaned.setState(std::next(orphaned.elements().begin()), ElementState::Selected);
    ASSERT_EQ(orphaned.deleteSelection().removed, 1u);
    for (const Entry& entry : orphaned.elements()) EXPECT_EQ(asHistory(entry), nullptr);
    const CMyDoc::UndoStep step = orphaned.undoLast();
    EXPECT_EQ(step.taken, CMyDoc::UndoStep::Taken::Element);
    EXPECT_EQ(step.element.id, 4);
    EXPECT_EQ(segments(orphaned), (std::vector<std::array<Point, 2>>{{{{0, 0}, {12, 3}}}, {{{12, 3}, {22, 3}}}}));
}
