/*
 * Checks the images that commandIcon, commandPixmap and programIcon draw under a QApplication.
 * Every toolbar command must look drawn at 16, 24 and 32 pixels, and no two 24-pixel images may be
 * equal. Unknown commands and sizes of zero or less must give null results. A desktop theme's
 * image may stand in only for a standard action the theme actually provides. FixtureTheme installs
 * a one-image theme for a single test and puts back the previous theme search paths and name
 * afterwards.
 */
#include "shell/CommandIcons.h"

#include "resources/ResourceStructure.h"
#include "shell/WidgetApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace korva {
namespace {

using shell_test::ensureApplication;

// Every command on the four toolbars, in either arrangement; the fills share the drawing bar.
std::vector<CommandId> toolbarCommands() {
    std::vector<CommandId> commands;
    for (const rc::ToolbarId toolbar : rc::AllToolbars)
        for (const rc::ToolbarButton& button : rc::toolbarStructure(toolbar))
            if (button.command != rc::ToolbarSeparator) commands.push_back(button.command);
    return commands;
}

QImage imageOf(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

// Visibly drawn: at least as many solid pixels as one side is long (a thin dashed diagonal
// passes), and more than one colour.
bool looksDrawn(const QImage& image) {
    // covered counts pixels with alpha above 128, and colours collects their distinct values.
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
    // At 16 pixels, for example, the image needs at least 16 mostly opaque pixels in at least two
    // colours; a one-colour silhouette fails.
    return covered >= image.width() && colours.size() >= 2;
}

TEST(CommandIcons, EveryToolbarCommandHasAnIconDrawnAtTheThreeToolbarSizes) {
    ensureApplication();
    const std::vector<CommandId> commands = toolbarCommands();
    ASSERT_FALSE(commands.empty());
    for (const CommandId id : commands) {
        SCOPED_TRACE(toInt(id));
        const QIcon icon = commandIcon(id);
        ASSERT_FALSE(icon.isNull());
        for (const int side : {16, 24, 32}) {
            SCOPED_TRACE(side);
            const QPixmap pixmap = commandPixmap(id, side);
            // commandPixmap must return exactly side × side pixels, not whatever size is closest.
            ASSERT_EQ(pixmap.size(), QSize(side, side));
            EXPECT_TRUE(looksDrawn(imageOf(pixmap)));
            // The QIcon is checked as well as the pixmap, because icon.pixmap(side) may choose or
            // scale a different image for the size asked for.
            EXPECT_TRUE(looksDrawn(imageOf(icon.pixmap(side))));
        }
    }
}

TEST(CommandIcons, NoTwoCommandsShareAnImage) {
    ensureApplication();
    std::vector<QImage> images;
    for (const CommandId id : toolbarCommands()) {
        // All images are compared at 24 pixels, one of the toolbar sizes.
        images.push_back(imageOf(commandPixmap(id, 24)));
    }
    // The program icon is added so that no toolbar button can look the same as it.
    images.push_back(imageOf(programIcon().pixmap(24)));
    // Every pair is compared once; j starts after i, so n images give n(n−1)/2 checks.
    for (std::size_t i = 0; i < images.size(); ++i) {
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            EXPECT_NE(images[i], images[j]) << "images " << i << " and " << j;
        }
    }
}

TEST(CommandIcons, UnknownCommandsAndEmptySizesGiveNothing) {
    ensureApplication();
    // Toggling a toolbar and closing a document are real commands, but without a button.
    for (const CommandId id : {toCommandId(0), toCommandId(-1), toCommandId(2), CommandId::ViewDrawingBar,
                               CommandId::FileClose, toCommandId(99999)}) {
        SCOPED_TRACE(toInt(id));
        EXPECT_TRUE(commandIcon(id).isNull());
        EXPECT_TRUE(commandPixmap(id, 24).isNull());
    }
    // With a known command, a size of zero or less still gives a null pixmap.
    EXPECT_TRUE(commandPixmap(CommandId::Line, 0).isNull());
    EXPECT_TRUE(commandPixmap(CommandId::Line, -24).isNull());
}

TEST(CommandIcons, AnySizeIsDrawnToFit) {
    ensureApplication();
    for (const int side : {1, 13, 48, 64}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(commandPixmap(CommandId::Arc, side).size(), QSize(side, side));
    }
    // At 64 pixels, looksDrawn needs at least 64 opaque pixels, so the drawing must really scale
    // up and not stay small in a corner.
    EXPECT_TRUE(looksDrawn(imageOf(commandPixmap(CommandId::Arc, 64))));
}

// A desktop icon theme of one image: document-open, a plain red square.
class FixtureTheme {
  public:
    FixtureTheme() {
        const QDir root(folder.path());
        // mkpath creates the theme folder and its actions subfolder in one call.
        root.mkpath("fixture/32x32/actions");
        QFile index(root.filePath("fixture/index.theme"));
        if (!index.open(QIODevice::WriteOnly)) return;
        // The index declares the one fixed 32-pixel folder, matching the directory made above, so
        // the theme lookup finds document-open there.
        index.write("[Icon Theme]\nName=fixture\nDirectories=32x32/actions\n\n"
                    "[32x32/actions]\nSize=32\nType=Fixed\n");
        index.close();
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(QColor(255, 0, 0));
        red.save(root.filePath("fixture/32x32/actions/document-open.png"));
        // The current search paths and theme name are saved before being replaced, so the
        // destructor can restore them for later tests.
        previousPaths = QIcon::themeSearchPaths();
        previousName = QIcon::themeName();
        QIcon::setThemeSearchPaths({folder.path()});
        QIcon::setThemeName("fixture");
    }
    ~FixtureTheme() {
        QIcon::setThemeSearchPaths(previousPaths);
        QIcon::setThemeName(previousName);
    }
    // A copy would restore the theme a second time, and QTemporaryDir cannot be copied anyway.
    FixtureTheme(const FixtureTheme&) = delete;
    FixtureTheme& operator=(const FixtureTheme&) = delete;

  private:
    // The folder is removed when the object is destroyed. Members are destroyed after the
    // destructor body runs, so the theme is switched back before its files disappear.
    QTemporaryDir folder;
    QStringList previousPaths;
    QString previousName;
};

TEST(CommandIcons, TheDesktopThemesImageStandsForAStandardActionAndOursForTheRest) {
    ensureApplication();
    const FixtureTheme theme;
    ASSERT_TRUE(QIcon::hasThemeIcon("document-open"));
    const QImage open = imageOf(commandIcon(CommandId::FileOpen).pixmap(32));
    // A red centre pixel shows that the theme's image was used for the standard open action.
    EXPECT_EQ(open.pixel(16, 16), qRgb(255, 0, 0));
    // The theme image must also differ from our own drawing for the same command, or the check
    // above would prove nothing.
    EXPECT_NE(open, imageOf(commandPixmap(CommandId::FileOpen, 32)));
    // Save is a standard action too, but this theme has no image for it; the tools never
    // take a theme's image.
    for (const CommandId id : {CommandId::FileSave, CommandId::Line, CommandId::ImageHome}) {
        SCOPED_TRACE(toInt(id));
        // For these commands the icon at 32 pixels equals our own pixmap, whether the theme has no
        // image for them or they are tools.
        EXPECT_EQ(imageOf(commandIcon(id).pixmap(32)), imageOf(commandPixmap(id, 32)));
    }
}

TEST(CommandIcons, ProgramIconIsDrawnFromToolbarToWindowSizes) {
    ensureApplication();
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int side : {16, 32, 64, 256}) {
        SCOPED_TRACE(side);
        // availableSizes lists each size, so the program icon has an image of its own at every
        // size from the toolbar's 16 to 256.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
        EXPECT_TRUE(looksDrawn(imageOf(icon.pixmap(side))));
    }
}

} // namespace
} // namespace korva
