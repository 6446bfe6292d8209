// The lookups over a resource set, on a small hand-made set in the English arrangement.

#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Menu texts: a translation of a few, with the File menu's title missing.
constexpr MenuTextEntry moduleMenuTexts[] = {{MenuText::FileNew, "Neu"},
                                             {MenuText::ContextCopy, "Kopieren"},
                                             {MenuText::ContextDelete, "Loeschen"},
                                             {MenuText::ContextPaste, "Einfuegen"},
                                             {MenuText::ContextModify, "Aendern"}};

// Dialog 100 with control 0 and control -1; -1 is only another key here, and the test at 350
// expects both texts back exactly as given.
constexpr DialogTextEntry moduleDialogTexts[] = {{100, 0, "Ueber"}, {100, -1, "Statisch"}};

// Positional initialisation: the current LayoutVersion so that isUsableResourceSet accepts the
// set, language code 7 (checked at 290), a name, the English arrangement, then each table with its
// std::size count.
constexpr ResourceSet moduleSet{LayoutVersion,
                                7,
                                "Test",
                                Arrangement::English,
                                moduleStrings,
                                std::size(moduleStrings),
                                moduleMenuTexts,
                                std::size(moduleMenuTexts),
                                moduleDialogTexts,
                                std::size(moduleDialogTexts)};

// Flattens a menu tree into one line: items as "command:text ", separators as "| ", popups as
// "title[ children] " by recursion, and End as "? ", so an End that reaches the tree shows up in
// the expected string.
std::string describe(const std::vector<MenuNode>& nodes) {
    std::string out;
    for (const MenuNode& node : nodes) {
        switch (node.kind) {
        case MenuEntryKind::Item:
            out += std::to_string(korva::toInt(node.command)) + ":" + std::string(node.text) + " ";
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
    // A default-constructed Resources uses the built-in set alone.
    EXPECT_EQ(Resources().string(57345), "就绪");
}

TEST(Resources, PromptAndToolTipSplitAtTheLineBreak) {
    struct Case {
        std::int32_t id;
        const char* prompt;
        const char* tip;
    };
    // The text before "\n" is the prompt and the text after it is the tip; with no line break one
    // text serves as both, a leading "\n" leaves the prompt empty, and an id found nowhere gives
    // two empty strings.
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

TEST(Resources, MenusTakeTheSetsTextsAndFallBackToTheBuiltInOnes) {
    const Resources resources(moduleSet);
    // Four items in menu order, each with the module's text; the command numbers come from the
    // menu, not from the set.
    EXPECT_EQ(describe(resources.menu(MenuId::SelectionContext)),
              "57634:Kopieren 32873:Loeschen 57637:Einfuegen 32881:Aendern ");
    // The module lacks the File menu's title and its Open item: the built-in texts stand in.
    const std::vector<MenuNode> noDocument = resources.menu(MenuId::NoDocument);
    ASSERT_FALSE(noDocument.empty());
    // The first top-level node is the File popup, whose title the module lacks, so the built-in
    // title stands in.
    EXPECT_EQ(noDocument[0].text, "文件(&F)");
    ASSERT_GE(noDocument[0].children.size(), 2u);
    EXPECT_EQ(noDocument[0].children[0].text, "Neu");
    EXPECT_EQ(noDocument[0].children[1].text, "打开(&O)...\tCtrl+O");
    EXPECT_EQ(resources.menuText(MenuText::FileNew), "Neu");
    EXPECT_EQ(resources.menuText(MenuText::None), "");
    // A MenuId outside the known menus yields an empty tree.
    EXPECT_TRUE(resources.menu(static_cast<MenuId>(12)).empty());
}

TEST(Resources, TheSetsArrangementPicksTheEntriesMarkedForIt) {
    // The standard toolbar carries Cut in the English arrangement only.
    ResourceSet builtinArranged = moduleSet;
    builtinArranged.arrangement = Arrangement::Builtin;
    auto hasCut = [](const ResourceSet& set) {
        const std::vector<korva::CommandId> buttons = Resources(set).toolbar(ToolbarId::Standard);
        return std::find(buttons.begin(), buttons.end(), korva::CommandId::EditCut) != buttons.end();
    };
    EXPECT_TRUE(hasCut(moduleSet));
    EXPECT_FALSE(hasCut(builtinArranged));
    // An unknown toolbar id yields no buttons.
    EXPECT_TRUE(Resources(moduleSet).toolbar(static_cast<ToolbarId>(5)).empty());
    // Accelerators are the same for every set.
    EXPECT_EQ(Resources(moduleSet).accelerators().size(), Resources().accelerators().size());
}

TEST(Resources, DialogTextsComeFromTheModuleAndFallBackToTheBuiltInSet) {
    const Resources resources(moduleSet);
    EXPECT_EQ(resources.dialogText(100, 0), "Ueber");
    EXPECT_EQ(resources.dialogText(100, -1), "Statisch");
    // Without this check, an empty built-in text would let the comparison on the next line pass
    // trivially.
    EXPECT_NE(Resources().dialogText(100, 1), "");
    EXPECT_EQ(resources.dialogText(100, 1), Resources().dialogText(100, 1)); // the module lacks OK
    // An unknown control and a negative dialog id both give an empty string, not the text of
    // another entry.
    EXPECT_EQ(resources.dialogText(100, 424242), "");
    EXPECT_EQ(resources.dialogText(-5, 0), "");
}

// Each broken copy changes a single field of the usable moduleSet, so each refusal traces back to
// that field.
TEST(Resources, DamagedTablesAreRefused) {
    const StringEntry nullText[] = {{1, nullptr}};
    const MenuTextEntry nullMenuText[] = {{MenuText::FileNew, nullptr}};
    const DialogTextEntry nullDialogText[] = {{1, 2, nullptr}};

    EXPECT_TRUE(isUsableResourceSet(moduleSet));
    EXPECT_TRUE(isUsableResourceSet(builtinResources()));

    ResourceSet wrongVersion = moduleSet;
    wrongVersion.layoutVersion = LayoutVersion + 1;
    ResourceSet noArrangement = moduleSet;
    noArrangement.arrangement = Arrangement::Any;
    ResourceSet unknownArrangement = moduleSet;
    unknownArrangement.arrangement = static_cast<Arrangement>(9);
    ResourceSet missingStrings = moduleSet;
    // The array is removed but stringCount stays 5, which is refused; compare 394, where a null
    // array with a count of 0 is accepted.
    missingStrings.strings = nullptr;
    ResourceSet missingMenuTexts = moduleSet;
    missingMenuTexts.menuTexts = nullptr;
    ResourceSet stringWithoutText = moduleSet;
    stringWithoutText.strings = nullText;
    stringWithoutText.stringCount = 1;
    ResourceSet menuTextWithoutText = moduleSet;
    menuTextWithoutText.menuTexts = nullMenuText;
    menuTextWithoutText.menuTextCount = 1;
    ResourceSet controlWithoutText = moduleSet;
    controlWithoutText.dialogTexts = nullDialogText;
    controlWithoutText.dialogTextCount = 1;
    for (const ResourceSet* broken :
         {&wrongVersion, &noArrangement, &unknownArrangement, &missingStrings, &missingMenuTexts,
          &stringWithoutText, &menuTextWithoutText, &controlWithoutText})
        EXPECT_FALSE(isUsableResourceSet(*broken));

    // An empty part needs no array.
    ResourceSet noDialogs = moduleSet;
    noDialogs.dialogTexts = nullptr;
    noDialogs.dialogTextCount = 0;
    EXPECT_TRUE(isUsableResourceSet(noDialogs));
}
