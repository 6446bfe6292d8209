// The lookups over a resource set, on small hand-made sets.

#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace korva::rc;

namespace {

// A module that translates a few texts and lacks others. 57345 and 32787 exist in the
// built-in set; 777777 exists nowhere.
constexpr StringEntry moduleStrings[] = {
    {57345, "Bereit"}, {32771, "Eine Linie zeichnen\nLinie"}, {5, "Nur Hinweis"}, {6, "Erst/nZweit"},
    {7, "\nNur Tipp"},
};

constexpr MenuEntry moduleMenus[] = {
    menuPopup(10, "Datei"),
    menuItem(10, 57600, "Neu"),
    menuItem(99, 1, "in another menu"), // interleaved entries of another menu are skipped
    menuSeparator(10),
    menuPopup(10, "Zuletzt"),
    menuItem(10, 57616, "Datei 1"),
    menuEnd(10),
    menuItem(10, 57665, "Ende"),
    menuEnd(10),
    menuEnd(10), // one End too many: ignored
    menuItem(11, 57634, "Kopieren"),
    menuPopup(11, "Offen"), // never closed: closed at the end of the menu
    menuItem(11, 32873, "Loeschen"),
};

constexpr AcceleratorEntry moduleAccelerators[] = {
    {1, "Ctrl+N", 57600}, {2, "F5", 32939}, {1, "Ctrl+O", 57601}};

constexpr ToolbarEntry moduleToolbars[] = {{5, 57600}, {6, 1}, {5, 0}, {5, 57601}};

constexpr DialogTextEntry moduleDialogTexts[] = {{100, 0, "Ueber"}, {100, -1, "Statisch"}};

constexpr ResourceSet moduleSet{LayoutVersion,
                                7,
                                "Test",
                                moduleStrings,
                                std::size(moduleStrings),
                                moduleMenus,
                                std::size(moduleMenus),
                                moduleAccelerators,
                                std::size(moduleAccelerators),
                                moduleToolbars,
                                std::size(moduleToolbars),
                                moduleDialogTexts,
                                std::size(moduleDialogTexts)};

std::string describe(const std::vector<MenuNode>& nodes) {
    std::string out;
    for (const MenuNode& node : nodes) {
        switch (node.kind) {
        case MenuEntryKind::Item:
            out += std::to_string(node.commandId) + ":" + std::string(node.text) + " ";
            break;
        case MenuEntryKind::Separator: out += "| "; break;
        case MenuEntryKind::Popup:
            out += std::string(node.text) + "[ " + describe(node.children) + "] ";
            break;
        case MenuEntryKind::End: out += "? "; break;
        }
    }
    return out;
}

} // namespace

TEST(Resources, StringsComeFromTheModuleAndFallBackToTheBuiltInSet) {
    const Resources resources(moduleSet);
    EXPECT_EQ(resources.languageCode(), 7);
    EXPECT_EQ(resources.string(57345), "Bereit");   // the module wins
    EXPECT_EQ(resources.string(32787), "加载图像"); // the module lacks it
    EXPECT_EQ(resources.string(777777), "");        // nobody has it
    EXPECT_TRUE(resources.hasString(32787));
    EXPECT_FALSE(resources.hasString(777777));
    EXPECT_EQ(Resources().string(57345), "就绪");
}

TEST(Resources, PromptAndToolTipSplitAtTheLineBreak) {
    struct Case {
        std::int32_t id;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        {32771, "Eine Linie zeichnen", "Linie"},
        {5, "Nur Hinweis", "Nur Hinweis"}, // one text serves as both
        {6, "Erst/nZweit", "Erst/nZweit"}, // "/n" is not a line break
        {7, "", "Nur Tipp"},
        {777777, "", ""},
    };
    const Resources resources(moduleSet);
    for (const Case& c : cases) {
        EXPECT_EQ(resources.prompt(c.id), c.prompt) << c.id;
        EXPECT_EQ(resources.toolTip(c.id), c.tip) << c.id;
    }
}

TEST(Resources, MenusBecomeTreesEvenWhenTheirEndsDoNotMatch) {
    const Resources resources(moduleSet);
    EXPECT_EQ(describe(resources.menu(10)), "Datei[ 57600:Neu | Zuletzt[ 57616:Datei 1 ] 57665:Ende ] ");
    EXPECT_EQ(describe(resources.menu(11)), "57634:Kopieren Offen[ 32873:Loeschen ] ");
    EXPECT_EQ(describe(resources.menu(99)), "1:in another menu ");
    EXPECT_TRUE(resources.menu(12).empty());
}

TEST(Resources, AcceleratorsAndToolbarsAreSelectedByIdInTableOrder) {
    const Resources resources(moduleSet);
    const std::vector<AcceleratorEntry> table = resources.accelerators(1);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(std::string(table[0].keys), "Ctrl+N");
    EXPECT_EQ(table[1].commandId, 57601);
    EXPECT_TRUE(resources.accelerators(3).empty());
    EXPECT_EQ(resources.toolbar(5), (std::vector<std::int32_t>{57600, 0, 57601}));
    EXPECT_TRUE(resources.toolbar(128).empty()); // menus and toolbars never fall back
}

TEST(Resources, DialogTextsComeFromTheModuleAndFallBackToTheBuiltInSet) {
    const Resources resources(moduleSet);
    EXPECT_EQ(resources.dialogText(100, 0), "Ueber");
    EXPECT_EQ(resources.dialogText(100, -1), "Statisch");
    EXPECT_NE(Resources().dialogText(100, 1), "");
    EXPECT_EQ(resources.dialogText(100, 1), Resources().dialogText(100, 1)); // the module lacks OK
    EXPECT_EQ(resources.dialogText(100, 424242), "");
    EXPECT_EQ(resources.dialogText(-5, 0), "");
}

TEST(Resources, DamagedTablesAreRefused) {
    const StringEntry nullText[] = {{1, nullptr}};
    const MenuEntry nullMenuText[] = {menuItem(1, 2, nullptr)};
    const AcceleratorEntry nullKeys[] = {{1, nullptr, 2}};
    const DialogTextEntry nullDialogText[] = {{1, 2, nullptr}};

    EXPECT_TRUE(isUsableResourceSet(moduleSet));
    EXPECT_TRUE(isUsableResourceSet(builtinResources()));

    ResourceSet wrongVersion = moduleSet;
    wrongVersion.layoutVersion = LayoutVersion + 1;
    ResourceSet missingStrings = moduleSet;
    missingStrings.strings = nullptr;
    ResourceSet missingToolbars = moduleSet;
    missingToolbars.toolbars = nullptr;
    ResourceSet stringWithoutText = moduleSet;
    stringWithoutText.strings = nullText;
    stringWithoutText.stringCount = 1;
    ResourceSet itemWithoutText = moduleSet;
    itemWithoutText.menus = nullMenuText;
    itemWithoutText.menuCount = 1;
    ResourceSet acceleratorWithoutKeys = moduleSet;
    acceleratorWithoutKeys.accelerators = nullKeys;
    acceleratorWithoutKeys.acceleratorCount = 1;
    ResourceSet controlWithoutText = moduleSet;
    controlWithoutText.dialogTexts = nullDialogText;
    controlWithoutText.dialogTextCount = 1;
    for (const ResourceSet* broken : {&wrongVersion, &missingStrings, &missingToolbars, &stringWithoutText,
                                      &itemWithoutText, &acceleratorWithoutKeys, &controlWithoutText})
        EXPECT_FALSE(isUsableResourceSet(*broken));

    // An empty part needs no array; a separator needs no text.
    ResourceSet noDialogs = moduleSet;
    noDialogs.dialogTexts = nullptr;
    noDialogs.dialogTextCount = 0;
    EXPECT_TRUE(isUsableResourceSet(noDialogs));
}
