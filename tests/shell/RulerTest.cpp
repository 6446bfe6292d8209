// The rulers of a pattern window painted offscreen: ticks and labels at their pixels, the
// white band, the inverted mouse marker, which update redraws which ruler, and the fixed
// layout of rulers and view with the Ruler command.

#include "resources/CommandId.h"
#include "shell/CChildFrame.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/CRulerView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace korva;

namespace {

// The application made here ends with the test program's environment, before the exit
// handlers take down the Qt globals its input devices still use.
std::unique_ptr<QApplication> ownApplication;

class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { ownApplication.reset(); }
};
[[maybe_unused]] ::testing::Environment* const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

QApplication& application() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    ownApplication = std::make_unique<QApplication>(argc, argv);
    return *ownApplication;
}

constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// The columns (horizontal ruler) or rows (vertical) whose pixel on line `line` across the
// ruler is black.
std::vector<int> blackAlong(const QImage& image, bool horizontal, int line) {
    std::vector<int> found;
    const int length = horizontal ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        if (at(image, horizontal ? i : line, horizontal ? line : i) == Black) found.push_back(i);
    }
    return found;
}

std::vector<int> multiples(int step, int last) {
    std::vector<int> values;
    for (int v = step; v <= last; v += step) values.push_back(v);
    return values;
}

// True when no pixel of the rectangle is darker than the white band.
bool allWhite(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (at(image, x, y) != White) return false;
        }
    }
    return true;
}

bool anyDark(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) return true;
        }
    }
    return false;
}

// The lines (columns or rows) in which two pictures differ.
std::set<int> changedLines(const QImage& a, const QImage& b, bool horizontal) {
    std::set<int> lines;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (at(a, x, y) != at(b, x, y)) lines.insert(horizontal ? x : y);
        }
    }
    return lines;
}

RulerUpdate update(int kind, std::int32_t workWidth, std::int32_t workHeight, float zoom = 1.0f, int machine = 1, bool english = true) {
    RulerUpdate u;
    u.kind = static_cast<RulerKind>(kind);
    u.workWidth = workWidth;
    u.workHeight = workHeight;
    u.zoomX = zoom;
    u.machineType = machine;
    u.gridEnglish = english;
    return u;
}

QImage picture(CRulerView& ruler) { return ruler.grab().toImage().convertToFormat(QImage::Format_RGB32); }

struct RulerFixture : ::testing::Test {
    QApplication& app = application(); // before the widgets
    CRulerView top;
    CRulerView left;
    void SetUp() override {
        top.orientation = CRulerView::Horizontal;
        top.resize(400, 16);
        left.orientation = CRulerView::Vertical;
        left.resize(16, 400);
    }
};

// A program folder of its own, with the Chinese interface.
class ProgramFolder {
public:
    ProgramFolder() {
        application();
        QFile file(dir_.filePath("korva.ini"));
        file.open(QIODevice::WriteOnly);
        file.write("[Main]\nLanguage=0\n");
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace

TEST_F(RulerFixture, TopRulerInInchesHasItsTicksLabelsAndWhiteBand) {
    // Multi-needle English, a work area of 300 units: inches at 64, 128, 192, 256.
    top.updateRuler(update(4, 300, 10240));
    const QImage image = picture(top);
    EXPECT_EQ(blackAlong(image, true, 15), multiples(8, 296)) << "every tick reaches the bottom edge";
    EXPECT_EQ(blackAlong(image, true, 12), multiples(8, 296)) << "short ticks are the last 4 pixels";
    EXPECT_EQ(at(image, 8, 11), White);
    EXPECT_EQ(at(image, 16, 10), Black) << "medium ticks are the last 6 pixels";
    EXPECT_EQ(at(image, 16, 9), White);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(at(image, 64, y), Black) << "an inch crosses the ruler, row " << y;
    // The label "1" ends at its tick: there is ink just left of 64 and none right of it.
    EXPECT_TRUE(anyDark(image, QRect(52, 0, 12, 12)));
    EXPECT_TRUE(allWhite(image, QRect(65, 0, 7, 12)));
    // The band is white up to the work width; the window background shows beyond it.
    EXPECT_EQ(at(image, 299, 5), White);
    EXPECT_EQ(at(image, 300, 5), top.palette().color(QPalette::Window).rgb() | 0xFF000000u);
    EXPECT_NE(at(image, 300, 5), White);
}

TEST_F(RulerFixture, ZoomDoublesThePitchButTheBandStaysAtTheWorkSize) {
    top.updateRuler(update(4, 300, 10240, 2.0f));
    const QImage image = picture(top);
    // Short ticks every 16 pixels, past the band too (37 of them fit the work width).
    EXPECT_EQ(blackAlong(image, true, 15), multiples(16, 384));
    EXPECT_EQ(blackAlong(image, true, 0), (std::vector<int>{128, 256, 384})) << "inches: 300 / 64 of them";
    EXPECT_EQ(at(image, 299, 5), White);
    EXPECT_NE(at(image, 300, 5), White);
}

TEST_F(RulerFixture, OtherSettingsTickAtTheirOwnSpacing) {
    const struct {
        const char* name;
        int machine;
        bool english;
        std::vector<int> labelled, bottom;
    } cases[] = {
        {"multi-needle Metric", 1, false, {100, 200, 300}, multiples(5, 395)},
        {"single-head English", 2, true, multiples(32, 384), multiples(4, 396)},
        {"rotating-head Metric", 4, false, multiples(50, 350), multiples(5, 395)},
        {"no scale for an unknown machine", 3, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        top.updateRuler(update(4, 3810, 3810, 1.0f, c.machine, c.english));
        const QImage image = picture(top);
        // Labels sit in rows 0 to 11; the tick columns alone reach row 13.
        EXPECT_EQ(blackAlong(image, true, 15), c.bottom);
        std::vector<int> labelled;
        for (int x : blackAlong(image, true, 0)) {
            if (at(image, x, 9) == Black) labelled.push_back(x);
        }
        EXPECT_EQ(labelled, c.labelled);
    }
}

TEST_F(RulerFixture, LeftRulerTicksDownwardsWithLabelsReadingUp) {
    left.updateRuler(update(4, 2560, 300));
    const QImage image = picture(left);
    EXPECT_EQ(blackAlong(image, false, 15), multiples(8, 296));
    EXPECT_EQ(blackAlong(image, false, 12), multiples(8, 296));
    EXPECT_EQ(at(image, 11, 8), White);
    EXPECT_EQ(at(image, 10, 16), Black);
    EXPECT_EQ(at(image, 9, 16), White);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(at(image, x, 64), Black) << "an inch crosses the ruler, column " << x;
    // "1" reads upwards and ends at the tick: its ink is just above row 64, none below.
    EXPECT_TRUE(anyDark(image, QRect(0, 54, 10, 10)));
    EXPECT_TRUE(allWhite(image, QRect(0, 65, 10, 7)));
    EXPECT_NE(at(image, 5, 300), White) << "the band ends at the work height";
}

TEST_F(RulerFixture, MarkerInvertsOneLineAndMovingItRestoresTheOldOne) {
    for (CRulerView* ruler : {&top, &left}) {
        const bool horizontal = ruler == &top;
        SCOPED_TRACE(horizontal ? "top" : "left");
        ruler->updateRuler(update(4, 2560, 2560));
        const QImage drawn = picture(*ruler);
        RulerUpdate move = update(3, 2560, 2560);
        (horizontal ? move.mouseX : move.mouseY) = 100;
        ruler->updateRuler(move);
        const QImage first = picture(*ruler);
        // A fresh drawing forgets the marker, so line 0 is inverted first.
        EXPECT_EQ(changedLines(drawn, first, horizontal), (std::set<int>{0, 100}));
        for (int i = 0; i < 16; ++i) {
            const int x = horizontal ? 100 : i, y = horizontal ? i : 100;
            EXPECT_EQ(at(first, x, y), at(drawn, x, y) ^ 0x00FFFFFFu) << i;
        }
        (horizontal ? move.mouseX : move.mouseY) = 200;
        ruler->updateRuler(move);
        EXPECT_EQ(changedLines(drawn, picture(*ruler), horizontal), (std::set<int>{0, 200})) << "line 100 is back";
        EXPECT_EQ(horizontal ? ruler->markerX : ruler->markerY, 200);

        // Beyond the zoomed work area the marker stays where it was.
        (horizontal ? move.mouseX : move.mouseY) = 2561;
        ruler->updateRuler(move);
        EXPECT_EQ(horizontal ? ruler->markerX : ruler->markerY, 200);
        EXPECT_EQ(changedLines(drawn, picture(*ruler), horizontal), (std::set<int>{0, 200}));

        ruler->updateRuler(update(4, 2560, 2560));
        EXPECT_EQ(horizontal ? ruler->markerX : ruler->markerY, 0);
        EXPECT_EQ(picture(*ruler), drawn) << "a redraw wipes the marker";
    }
}

TEST_F(RulerFixture, ScrollRedrawsItsOwnRulerAtOnceAndTheOtherAtItsPaint) {
    for (CRulerView* ruler : {&top, &left}) ruler->updateRuler(update(4, 2560, 2560));
    picture(top);
    picture(left);
    // Before the scroll the inch at 64 sits at pixel 64; scrolled by 32 it moves to 32.
    auto inchAt32 = [](const QImage& image, bool horizontal) { return at(image, horizontal ? 32 : 0, horizontal ? 0 : 32) == Black; };

    const struct {
        int kind;
        bool topAtOnce, leftAtOnce;
    } cases[] = {{2, true, false}, {1, false, true}, {3, false, false}, {4, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (CRulerView* ruler : {&top, &left}) ruler->updateRuler(update(4, 2560, 2560));
        RulerUpdate scroll = update(c.kind, 2560, 2560);
        scroll.scrollX = 32;
        scroll.scrollY = 32;
        for (CRulerView* ruler : {&top, &left}) ruler->updateRuler(scroll);
        EXPECT_EQ(inchAt32(top.backingImage(), true), c.topAtOnce);
        EXPECT_EQ(inchAt32(left.backingImage(), false), c.leftAtOnce);
        // The scroll position is kept either way; a ruler left for later draws it at its paint.
        const bool topLater = c.kind == 1, leftLater = c.kind == 2;
        EXPECT_EQ(inchAt32(picture(top), true), c.topAtOnce || topLater);
        EXPECT_EQ(inchAt32(picture(left), false), c.leftAtOnce || leftLater);
    }
}

TEST(RulerLayout, NewWindowShowsRulersAndTheRulerCommandHidesThem) {
    ProgramFolder folder;
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    CMainFrame& frame = *app.mainFrame();
    frame.show();
    QApplication::processEvents();
    CChildFrame* child = frame.activeChild();
    ASSERT_NE(child, nullptr);
    RulerSplitter& splitter = child->splitter();
    const int width = splitter.width(), height = splitter.height();
    ASSERT_GT(width, 100);

    const struct {
        int size, gap;
        bool checked;
    } states[] = {{16, 3, true}, {0, 1, false}, {16, 3, true}};
    for (std::size_t step = 0; step < std::size(states); ++step) {
        SCOPED_TRACE(step);
        const auto& s = states[step];
        if (step > 0) {
            ASSERT_TRUE(frame.routeCommand(CommandId::ViewRuler));
        }
        // A mouse move re-applies the remembered layout; it must not undo the command.
        child->view().onMouseMove({5, 5});
        QApplication::processEvents();
        const int start = s.size + s.gap;
        EXPECT_EQ(splitter.rulerSize(), s.size);
        EXPECT_EQ(splitter.paneGap(), s.gap);
        EXPECT_EQ(splitter.rulersShown, s.checked ? 1 : 0);
        EXPECT_EQ(child->view().rulers().rulersOn(), s.checked);
        EXPECT_EQ(frame.routeCommandState(CommandId::ViewRuler).checked, s.checked);
        EXPECT_TRUE(frame.routeCommandState(CommandId::ViewRuler).enabled);
        EXPECT_EQ(child->patternWidget().geometry(), QRect(start, start, width - start, height - start));
        EXPECT_EQ(splitter.horizontalRuler().isVisible(), s.checked);
        if (s.checked) {
            EXPECT_EQ(splitter.corner().geometry(), QRect(0, 0, 16, 16));
            EXPECT_EQ(splitter.horizontalRuler().geometry(), QRect(19, 0, width - 19, 16));
            EXPECT_EQ(splitter.verticalRuler().geometry(), QRect(0, 19, 16, height - 19));
        }
    }
    // The view drives the rulers: the default multi-needle English window shows its inches.
    const QImage ruler = picture(splitter.horizontalRuler());
    for (int y = 0; y < 16; ++y) EXPECT_EQ(at(ruler, 64, y), Black) << y;
}

TEST(RulerLayout, RulersAndCornerLeaveTheFocusInTheViewAndCannotBeDragged) {
    ProgramFolder folder;
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    CMainFrame& frame = *app.mainFrame();
    frame.show();
    frame.activateWindow();
    QApplication::processEvents();
    CChildFrame* child = frame.activeChild();
    ASSERT_NE(child, nullptr);
    RulerSplitter& splitter = child->splitter();
    QWidget* view = &child->patternWidget();
    view->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), view);
    const QRect viewPlace = view->geometry();

    for (QWidget* pane : std::initializer_list<QWidget*>{&splitter.horizontalRuler(), &splitter.verticalRuler(), &splitter.corner()}) {
        SCOPED_TRACE(pane->objectName().toStdString());
        const QPointF inside(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, inside, pane->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, pane->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &release);
        EXPECT_EQ(QApplication::focusWidget(), view);
        pane->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), view) << "the focus goes back to the view";
    }

    // A drag across the gap between ruler and view moves nothing and changes no cursor.
    const QPointF gap(17, 200), away(80, 260);
    QMouseEvent press(QEvent::MouseButtonPress, gap, splitter.mapToGlobal(gap), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&splitter, &press);
    QMouseEvent move(QEvent::MouseMove, away, splitter.mapToGlobal(away), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&splitter, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, away, splitter.mapToGlobal(away), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&splitter, &release);
    QApplication::processEvents();
    EXPECT_EQ(view->geometry(), viewPlace);
    EXPECT_EQ(splitter.rulerSize(), 16);
    EXPECT_EQ(splitter.cursor().shape(), Qt::ArrowCursor);
}

TEST(RulerLayout, RulersFollowEveryScrollOfTheView) {
    ProgramFolder folder;
    CMyApp app(folder.path());
    ASSERT_TRUE(app.InitInstance({"korva"}));
    CMainFrame& frame = *app.mainFrame();
    frame.show();
    QApplication::processEvents();
    CChildFrame* child = frame.activeChild();
    ASSERT_NE(child, nullptr);
    PatternWidget& widget = child->patternWidget();
    RulerSplitter& splitter = child->splitter();
    auto keyDown = [&widget](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    };

    const struct {
        const char* name;
        std::function<void()> scroll;
    } cases[] = {
        {"bar arrow down", [&] { widget.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
        {"bar page down", [&] { widget.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
        {"bar arrow right", [&] { widget.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
        {"bar page left", [&] { widget.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); }},
        {"key Page Down", [&] { keyDown(Qt::Key_PageDown); }},
        {"key right arrow", [&] { keyDown(Qt::Key_Right); }},
        {"key End", [&] { keyDown(Qt::Key_End); }},
        {"key Home", [&] { keyDown(Qt::Key_Home); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint before = widget.scrollPosition();
        c.scroll();
        const QPoint after = widget.scrollPosition();
        EXPECT_NE(after, before) << "the case scrolls";
        // Each ruler holds the position the view shows now, not the one from before.
        for (CRulerView* ruler : {&splitter.horizontalRuler(), &splitter.verticalRuler()}) {
            EXPECT_EQ(ruler->scrollX, after.x());
            EXPECT_EQ(ruler->scrollY, after.y());
        }
    }
}
