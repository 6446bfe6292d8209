#include "shell/CommandIcons.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace korva {
namespace {

// Pixmaps need a GUI application. The tests run under gtest's own main, so the application is
// made on first use; a QApplication rather than a bare QGuiApplication, so that widget tests
// in the same executable find what they need whichever of them runs first.
void ensureApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "shell_tests";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }
}

// Every command on the four toolbars, and the fill commands that share the drawing bar's look.
constexpr std::array kToolbarCommands{
    // standard
    57600, 57601, 57603, 57607, 32873, 57635, 57634, 57637, 57643, 57644, 57664,
    // drawing
    32842, 32771, 32783, 32934, 32782, 32810, 32784, 32785, 32808, 32809,
    // fills
    32941, 32944, 32949, 32945,
    // modify
    32775, 1, 32835, 32790, 32791, 32927, 32773, 32774, 32772, 32820, 32881,
    // view
    32863, 32864, 32865, 32952, 32867, 32933, 32998, 32999, 33000, 33001, 33002};

QImage imageOf(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

// Visibly drawn: at least as many solid pixels as one side is long (a thin dashed diagonal
// passes), and more than one colour.
bool looksDrawn(const QImage& image) {
    int covered = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128) {
                ++covered;
                colours.insert(pixel);
            }
        }
    }
    return covered >= image.width() && colours.size() >= 2;
}

TEST(CommandIcons, EveryToolbarCommandHasAnIconDrawnAtTheThreeToolbarSizes) {
    ensureApplication();
    for (const int id : kToolbarCommands) {
        SCOPED_TRACE(id);
        const QIcon icon = commandIcon(id);
        ASSERT_FALSE(icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (const int side : {16, 24, 32}) {
            EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
        }
        const QPixmap pixmap = commandPixmap(id, 24);
        ASSERT_EQ(pixmap.size(), QSize(24, 24));
        EXPECT_TRUE(looksDrawn(imageOf(pixmap)));
        EXPECT_TRUE(looksDrawn(imageOf(icon.pixmap(24))));
    }
}

TEST(CommandIcons, NoTwoCommandsShareAnImage) {
    ensureApplication();
    std::vector<QImage> images;
    for (const int id : kToolbarCommands) {
        images.push_back(imageOf(commandPixmap(id, 24)));
    }
    images.push_back(imageOf(programIcon().pixmap(24)));
    for (std::size_t i = 0; i < images.size(); ++i) {
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            EXPECT_NE(images[i], images[j]) << "images " << i << " and " << j;
        }
    }
}

TEST(CommandIcons, UnknownCommandsAndEmptySizesGiveNothing) {
    ensureApplication();
    // 32786 toggles a toolbar and 57602 closes a document: real commands, but without a button.
    for (const int id : {0, -1, 2, 32786, 57602, 99999}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(commandIcon(id).isNull());
        EXPECT_TRUE(commandPixmap(id, 24).isNull());
    }
    EXPECT_TRUE(commandPixmap(32771, 0).isNull());
    EXPECT_TRUE(commandPixmap(32771, -24).isNull());
}

TEST(CommandIcons, AnySizeIsDrawnToFit) {
    ensureApplication();
    for (const int side : {1, 13, 48, 64}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(commandPixmap(32782, side).size(), QSize(side, side));
    }
    EXPECT_TRUE(looksDrawn(imageOf(commandPixmap(32782, 64))));
}

TEST(CommandIcons, ProgramIconIsDrawnFromToolbarToWindowSizes) {
    ensureApplication();
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int side : {16, 32, 64, 256}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
        EXPECT_TRUE(looksDrawn(imageOf(icon.pixmap(side))));
    }
}

} // namespace
} // namespace korva
