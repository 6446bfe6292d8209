// The two resource sets against each other and against the shared structure of menus,
// toolbars and accelerators: the English set is taken from the English module the way the
// program loads it.

#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <functional>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace korva::rc;
using korva::CommandId;
using korva::toInt;

namespace {

// The English module, opened once for the whole test program and never closed: the tables
// it hands out point into it.
struct EnglishModule {
    const ResourceSet* table = nullptr;
    std::string loadRc;
    std::string error;
};

// Builds the module record once, on the first call, through an immediately invoked lambda held in
// a function-local static. Every later call returns the same record, so the library is opened at
// most once per test program and a failed load is reported again by each caller rather than
// retried.
const EnglishModule& englishModule() {
    static const EnglishModule module = [] {
        EnglishModule m;
#ifdef KORVA_BIN_DIR
        // RTLD_NOW resolves every symbol of the library while it loads, so a missing dependency
        // fails here with a dlerror() message rather than later inside a test. RTLD_LOCAL keeps
        // its symbols out of the lookup for libraries loaded afterwards.
        void* handle = dlopen(KORVA_BIN_DIR "/English.so", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            m.error = dlerror();
            return m;
        }
        const auto tableFunction =
            reinterpret_cast<ResourceTableFunction>(dlsym(handle, ResourceTableSymbol));
        const auto loadRcFunction = reinterpret_cast<LoadRcFunction>(dlsym(handle, LoadRcSymbol));
        // Both exports are needed; if either is absent, table stays null, so the tests that need
        // the table fail with this message instead of calling through a null pointer.
        if (tableFunction == nullptr || loadRcFunction == nullptr) {
            m.error = "English.so lacks an export";
            return m;
        }
        m.table = tableFunction();
        m.loadRc = loadRcFunction();
#else
        // Without a module path the table stays null: english() then falls back to the built-in
        // set and records this error in each test that asks for it.
        m.error = "this build has no English module";
#endif
        return m;
    }();
    return module;
}

// Hands out the English table, or the built-in set when loading failed, so that loops over both
// sets still run. The ADD_FAILURE makes each test that uses the fallback fail, because otherwise
// comparing English with built-in would pass trivially.
const ResourceSet& english() {
    const EnglishModule& module = englishModule();
    if (module.table == nullptr) ADD_FAILURE() << module.error;
    return module.table != nullptr ? *module.table : builtinResources();
}

// Holds a getter rather than a reference so the English module is loaded, and any load failure
// recorded, inside the test that first calls it.
struct NamedSet {
    const char* name;
    const ResourceSet& (*get)();
};
const NamedSet bothSets[] = {{"built-in", builtinResources}, {"English", english}};

// Duplicate ids collapse in the set, so a set size smaller than stringCount reveals a repeat.
std::set<std::int32_t> ownStringIds(const ResourceSet& set) {
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < set.stringCount; ++i)
        ids.insert(set.strings[i].id);
    return ids;
}

// emplace keeps the first text for a repeated key and drops the later one, so the map shrinks
// exactly when keys repeat.
std::map<MenuText, std::string> ownMenuTexts(const ResourceSet& set) {
    std::map<MenuText, std::string> texts;
    for (std::size_t i = 0; i < set.menuTextCount; ++i)
        texts.emplace(set.menuTexts[i].key, set.menuTexts[i].text);
    return texts;
}

// Returns a marker text for an absent id, so that an exact comparison fails and shows a readable
// value rather than an empty string.
std::string ownString(const ResourceSet& set, std::int32_t id) {
    for (std::size_t i = 0; i < set.stringCount; ++i)
        if (set.strings[i].id == id) return set.strings[i].text;
    return "<missing>";
}

// A menu as one line: "[" opens a sub-menu, "]" closes it, "|" is a separator and numbers are
// command ids. Texts are left out: they are what differs between the languages.
void flatten(const std::vector<MenuNode>& nodes, std::string& out) {
    // A File popup holding items 1 and 2, a separator and item 3 becomes "[ 1 2 | 3 ] "; every
    // token ends in a space, and the expected strings in the tests below depend on that.
    for (const MenuNode& node : nodes) {
        switch (node.kind) {
        case MenuEntryKind::Item: out += std::to_string(toInt(node.command)) + " "; break;
        case MenuEntryKind::Separator: out += "| "; break;
        case MenuEntryKind::Popup:
            out += "[ ";
            flatten(node.children, out);
            out += "] ";
            break;
        // An End node left in a built tree is written as "? ", so it breaks any shape comparison
        // instead of vanishing.
        case MenuEntryKind::End: out += "? "; break;
        }
    }
}
std::string shape(const ResourceSet& set, MenuId menuId) {
    std::string out;
    flatten(Resources(set).menu(menuId), out);
    return out;
}

// Replaces the one occurrence of `from`; fails the test when it is not there exactly once.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    // A failed ASSERT here returns only from this helper and leaves text unchanged. The calling
    // test goes on, and its later comparison fails as well.
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    // Searching again from at + 1 also finds a second occurrence that overlaps the first.
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
}

} // namespace

TEST(EnglishModule, HandsOverItsTableAndAnswersLoadRc) {
    const EnglishModule& module = englishModule();
    ASSERT_NE(module.table, nullptr) << module.error;
    EXPECT_EQ(module.table->layoutVersion, LayoutVersion);
    // The English table must identify itself with language code 1 and the English arrangement, and
    // match the layout version this program was built with.
    EXPECT_EQ(module.table->languageCode, 1);
    EXPECT_EQ(module.table->arrangement, Arrangement::English);
    EXPECT_TRUE(isUsableResourceSet(*module.table));
    EXPECT_EQ(module.loadRc, "Load Image");
    // The default Resources still answers from the built-in set, so loading the English module
    // does not change what an unparameterised lookup returns.
    EXPECT_EQ(Resources().string(32787), "加载图像");
}

TEST(Catalogue, BothSetsAreWellFormed) {
    for (const NamedSet& named : bothSets) {
        SCOPED_TRACE(named.name);
        const ResourceSet& set = named.get();
        EXPECT_TRUE(isUsableResourceSet(set));
        // A repeated id or key would silently hide one of its texts.
        EXPECT_EQ(ownStringIds(set).size(), set.stringCount);
        EXPECT_EQ(ownMenuTexts(set).size(), set.menuTextCount);
    }
}

TEST(Catalogue, TheStructureIsBalancedInEveryArrangement) {
    for (const Arrangement arrangement : {Arrangement::Builtin, Arrangement::English}) {
        for (const MenuId menu : AllMenus) {
            SCOPED_TRACE(static_cast<int>(menu));
            // Every sub-menu is closed inside its own menu; a menu bar holds sub-menus only.
            int depth = 0;
            for (const MenuEntry& entry : menuStructure(menu)) {
                // Entries meant only for the other arrangement are skipped, so each arrangement
                // must balance and be complete on its own.
                if (!appearsIn(entry.only, arrangement)) continue;
                // A popup raises the depth before the bar check below, so a top-level popup is
                // seen at depth 1. Popup, Item, End gives depths 1, 1, 0, and only the closing End
                // reaches 0. A bare item on a menu bar is seen at depth 0 and fails.
                if (entry.kind == MenuEntryKind::Popup) ++depth;
                if (entry.kind == MenuEntryKind::End) {
                    EXPECT_GE(--depth, 0);
                }
                const bool bar = menu == MenuId::NoDocument || menu == MenuId::Document;
                if (bar && depth == 0) {
                    EXPECT_EQ(entry.kind, MenuEntryKind::End);
                }
                const bool named = entry.kind == MenuEntryKind::Item || entry.kind == MenuEntryKind::Popup;
                // Only items and popups carry a text key; separators and ends must have
                // MenuText::None.
                EXPECT_EQ(named, entry.text != MenuText::None);
            }
            EXPECT_EQ(depth, 0);
        }
    }
}

TEST(Catalogue, EachSetGivesATextForEveryEntryOfItsArrangementAndNoOthers) {
    for (const NamedSet& named : bothSets) {
        SCOPED_TRACE(named.name);
        const ResourceSet& set = named.get();
        const std::map<MenuText, std::string> texts = ownMenuTexts(set);
        std::set<MenuText> used;
        for (const MenuId menu : AllMenus)
            for (const MenuEntry& entry : menuStructure(menu)) {
                // Only entries that show a text in this set's own arrangement are checked. The
                // used set collects them, so the loop below can flag texts that no entry shows.
                if (entry.text == MenuText::None || !appearsIn(entry.only, set.arrangement)) continue;
                used.insert(entry.text);
                const auto found = texts.find(entry.text);
                // An ASSERT inside the loops ends the whole test at the first missing text, so the
                // empty-text and unused-text checks for that set are not reached.
                ASSERT_NE(found, texts.end()) << "menu text " << static_cast<int>(entry.text);
                EXPECT_NE(found->second, "") << "menu text " << static_cast<int>(entry.text);
            }
        // A text no entry shows is a translation that went astray.
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(used.count(key)) << "menu text " << static_cast<int>(key) << " " << text;
    }
}

TEST(Catalogue, EveryCommandOfMenusToolbarsAndAcceleratorsHasItsOwnString) {
    // Commands are gathered from every menu regardless of arrangement, so both sets must have a
    // string even for items only the other arrangement shows.
    std::set<CommandId> commands;
    for (const MenuId menu : AllMenus)
        for (const MenuEntry& entry : menuStructure(menu))
            if (entry.kind == MenuEntryKind::Item) commands.insert(entry.command);
    for (const ToolbarId toolbar : AllToolbars)
        for (const ToolbarButton& button : toolbarStructure(toolbar))
            if (button.command != ToolbarSeparator) commands.insert(button.command);
    for (const AcceleratorEntry& entry : acceleratorStructure())
        commands.insert(entry.command);
    for (const NamedSet& named : bothSets) {
        SCOPED_TRACE(named.name);
        const ResourceSet& set = named.get();
        const std::set<std::int32_t> ids = ownStringIds(set);
        for (const CommandId command : commands) {
            EXPECT_TRUE(ids.count(toInt(command))) << "command " << toInt(command) << " has no string";
            // A command's prompt is what the status bar shows; it is never empty.
            EXPECT_NE(Resources(set).prompt(command), "") << "command " << toInt(command);
        }
    }
}

TEST(Catalogue, ProgramStringsExistInBothSets) {
    std::vector<std::int32_t> ids = {128,   129,   242,   250,   57344, 57345, 1117,  1119,
                                     1120,  1121,  2047,  32787, 32970, 32971, 32994, 59136,
                                     59137, 59138, 59139, 59140, 59141, 2044,  2045,  2046, 2052};
    // The ids from 2001 to 2043 inclusive, 43 of them, are added to the listed ones.
    for (std::int32_t id = 2001; id <= 2043; ++id)
        ids.push_back(id);
    for (const NamedSet& named : bothSets) {
        SCOPED_TRACE(named.name);
        const std::set<std::int32_t> own = ownStringIds(named.get());
        for (const std::int32_t id : ids)
            EXPECT_TRUE(own.count(id)) << "string " << id;
    }
}

TEST(Catalogue, TextsTheProgramDependsOnAreExact) {
    struct Case {
        std::int32_t id;
        const char* builtin;
        const char* english;
    };
    const Case cases[] = {
        {57345, "就绪", "Ready"},
        {59136, "扩展名", "EXT"},
        {59141, "记录", "REC"},
        // The document template string registers the extension; it is the same in both.
        {129, "\nMy\nMy\n.qui\n.qui\nMy.Document\nMy Document",
         "\nMy\nMy\n.qui\n.qui\nMy.Document\nMy Document"},
        // The English module keeps the degree sign's bytes.
        {2006, "0°", "0°"},
        {2015, "非Tavo花样格式,请选择Tavo花样", "Unable open this file,nonsupport this format!"},
        {2047, "翻头单针机", "Rotating_head Single"},
        // The save question keeps its leading space in the built-in set.
        {2052, " 文件已修改,是否保存文件?", "The pattern has been modified. Save it?"},
        // Shown whole in the status bar: "/n" is two characters, not a line break.
        {toInt(CommandId::ReplaceLineType), "替换图元/n替换", "Replace the pattern/nReplace"},
        {toInt(CommandId::ViewRuler), "显示\\隐藏标尺\n显隐标尺", "Show or hide the ruler\nRuler"},
        {toInt(CommandId::Simulate), "模拟绗缝\n模拟绗缝", "Simulate\nSimulate"},
    };
    // Both sets are compared byte for byte, so leading or trailing spaces and the literal "/n"
    // pairs count.
    for (const Case& c : cases) {
        EXPECT_EQ(ownString(builtinResources(), c.id), c.builtin) << "string " << c.id;
        EXPECT_EQ(ownString(english(), c.id), c.english) << "string " << c.id;
    }

    struct MenuCase {
        MenuText key;
        const char* builtin;
        const char* english;
    };
    const MenuCase menuCases[] = {
        {MenuText::FileNew, "新建(&N)\tCtrl+N", "New(&N)\tCtrl+N"},
        {MenuText::FileSaveAs, "另存为(&A)...", "Save as..."},
        {MenuText::ZoomOut, "缩小\t-", "Out\t-"},
        {MenuText::Arch, "拱型\tCtrl+Alt+B", "Arch\tCtrl+Alt+B"},
        {MenuText::LanguageChinese, "简体中文", "Simplified Chinese-CN"},
        {MenuText::Move, "平移 ", "Move"}, // the built-in text ends in a space
        {MenuText::RevisePoint, "结束对正", "Revise Point"},
        // The same command, other words in the menu without a pattern and in the context menus.
        {MenuText::ViewStandardBar, "常用(&T)", "Standard(&T)"},
        {MenuText::NoDocumentToolbars, "工具栏(&T)", "Toolbar(&T)"},
        {MenuText::EditCopy, "复制(&C)\tCtrl+C", "Copy(&C)\tCtrl+C"},
        {MenuText::ContextCopy, "复制", "Copy"},
        {MenuText::AppAbout, "关于 KORVA电脑绗缝打版系统(&A)...", "About KORVA(&A)..."},
    };
    const std::map<MenuText, std::string> builtinTexts = ownMenuTexts(builtinResources());
    const std::map<MenuText, std::string> englishTexts = ownMenuTexts(english());
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Both keys must exist before at() is used, so a missing text ends the test with an
        // assertion rather than an exception.
        ASSERT_TRUE(builtinTexts.count(c.key));
        ASSERT_TRUE(englishTexts.count(c.key));
        EXPECT_EQ(builtinTexts.at(c.key), c.builtin);
        EXPECT_EQ(englishTexts.at(c.key), c.english);
    }
    // Each set's own entries appear only in its own arrangement.
    EXPECT_EQ(englishTexts.at(MenuText::PatternZoomMenu), "Pattern zoom");
    EXPECT_FALSE(builtinTexts.count(MenuText::PatternZoomMenu));
    EXPECT_EQ(builtinTexts.at(MenuText::ReplaceStepsWithLines), "所有跨步替换为直线");
    EXPECT_FALSE(englishTexts.count(MenuText::ReplaceStepsWithLines));
}

TEST(Catalogue, DocumentMenuHoldsEveryCommandInOrder) {
    const std::string expected =
        "[ 57600 57601 57602 57603 57604 | 57607 57609 57606 32995 | 32788 32789 | 57616 | 57665 ] " // File
        "[ 57643 57644 | 32873 57634 57637 57642 ] "                                                 // Edit
        "[ [ 32970 32971 32994 ] | [ 59392 32786 32889 148 ] 59393 32946 | "                         // View
        "32774 [ 32864 32865 32867 32866 32863 32952 ] 32936 32939 ] "
        "[ 32771 32784 32785 | 32782 32808 32809 | 32810 | 32783 32934 | 32941 32944 32949 32945 ] " // Draw
        "[ 32772 | 32773 32996 | 32820 32892 32953 ] "                           // Options
        "[ 32775 1 | 32835 32790 32791 32951 | 32924 32923 32925 32967 33015 ] " // Modify
        "[ 57648 57650 57651 57649 ] "                                           // Window
        "[ 57664 ] ";                                                            // Help
    // The expected shape uses the flatten format: each popup is bracketed, and items are their
    // command ids followed by a space.
    EXPECT_EQ(shape(builtinResources(), MenuId::Document), expected);
    EXPECT_EQ(shape(builtinResources(), MenuId::NoDocument),
              "[ 57600 57601 | 57606 | 57616 | 57665 ] [ 59392 59393 ] [ 57664 ] ");
    // Context menus are flat lists, with no surrounding popup brackets.
    EXPECT_EQ(shape(builtinResources(), MenuId::SelectionContext), "57634 32873 57637 32881 ");
    EXPECT_EQ(shape(builtinResources(), MenuId::ImageContext),
              "[ 32771 32782 32783 32934 ] 32873 32881 32820 ");
}

TEST(Catalogue, EnglishMenusMatchTheBuiltInApartFromTheDocumentedDifferences) {
    for (const MenuId menuId : {MenuId::NoDocument, MenuId::SelectionContext, MenuId::ImageContext})
        EXPECT_EQ(shape(english(), menuId), shape(builtinResources(), menuId)) << static_cast<int>(menuId);

    // English lists System Colors before Stitch, puts the three scaling commands into a
    // sub-menu and has no "replace all steps" item.
    std::string builtin = shape(builtinResources(), MenuId::Document);
    // Each replacement must find its fragment exactly once in the built-in shape. The result is
    // the shape the English Document menu must have.
    replaceOnce(builtin, "32773 32996 ", "32996 32773 ");
    replaceOnce(builtin, "32924 32923 32925 ", "[ 32924 32923 32925 ] ");
    replaceOnce(builtin, "33015 ", "");
    EXPECT_EQ(shape(english(), MenuId::Document), builtin);
}

TEST(Catalogue, AcceleratorsAreTheSameInBothSets) {
    auto table = [](const ResourceSet& set) {
        std::vector<std::pair<std::string, CommandId>> keys;
        for (const AcceleratorEntry& entry : Resources(set).accelerators())
            keys.emplace_back(entry.keys, entry.command);
        return keys;
    };
    const auto builtin = table(builtinResources());
    // The two vectors are compared in order, so the same bindings listed in a different order also
    // fail.
    EXPECT_EQ(table(english()), builtin);
    // One command per key combination.
    std::set<std::string> distinct;
    // insert().second is false for a key combination already seen, which flags a combination bound
    // twice.
    for (const auto& [keys, command] : builtin)
        EXPECT_TRUE(distinct.insert(keys).second) << keys;
    const std::pair<std::string, CommandId> samples[] = {{"Ctrl+1", CommandId::Line},
                                                         {"Ctrl+Num+1", CommandId::Line},
                                                         {"Shift+Ins", CommandId::EditPaste},
                                                         {"Alt+Backspace", CommandId::EditUndo},
                                                         {"Ctrl+Y", CommandId::EditRedo},
                                                         {"F5", CommandId::Simulate}};
    // Each sample must appear as an exact key-and-command pair; the same keys bound to another
    // command do not match.
    for (const auto& sample : samples)
        EXPECT_NE(std::find(builtin.begin(), builtin.end(), sample), builtin.end()) << sample.first;
}

// A key the menus name beside a command must do what the item does: every hint after the tab
// of a menu item is an accelerator of that item's command, in both sets.
TEST(Catalogue, EveryShortcutHintInTheMenusIsAnAccelerator) {
    for (const NamedSet& named : bothSets) {
        SCOPED_TRACE(named.name);
        const Resources resources(named.get());
        // std::function lets the lambda call itself; children are walked first, so hints inside
        // sub-menus are checked too.
        std::function<void(const std::vector<MenuNode>&)> walk = [&](const std::vector<MenuNode>& nodes) {
            for (const MenuNode& node : nodes) {
                walk(node.children);
                const std::size_t tab = node.text.find('\t');
                // Only items with a tab carry a hint. For "New(&N)\tCtrl+N" the hint is "Ctrl+N",
                // taken from the character after the tab to the end.
                if (node.kind != MenuEntryKind::Item || tab == std::string_view::npos) continue;
                const std::string_view hint = node.text.substr(tab + 1);
                // The hint counts as bound only when one accelerator has both the same keys and
                // the item's own command.
                const bool bound = std::any_of(
                    resources.accelerators().begin(), resources.accelerators().end(),
                    [&](const AcceleratorEntry& entry) { return entry.keys == hint && entry.command == node.command; });
                EXPECT_TRUE(bound) << hint << " for command " << toInt(node.command);
            }
        };
        for (const MenuId menu : AllMenus) walk(resources.menu(menu));
    }
}

namespace {

// Whether UTF-8 text holds a Chinese character or punctuation (the CJK blocks and the
// full-width forms).
bool hasChinese(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The length is taken from the lead byte; a continuation byte found in lead position
        // counts as one byte. For "°", bytes C2 B0: the length is 2, the code starts at C2 & 1F =
        // 02, then (02 << 6) | (B0 & 3F) = B0, which lies outside every range, so it is not
        // Chinese.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        // Shifting 0x7F right by the length gives the payload mask of the lead byte: 1F for two
        // bytes, 0F for three, 07 for four.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        // A sequence cut off at the end of the text is decoded from the bytes present, with no
        // read past the end.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFF00 && code <= 0xFFEF))
            return true;
        i += length;
    }
    return false;
}

} // namespace

// Every text the program can show with the English set in force, fallbacks to the built-in
// set included: every string either set has, every menu text and every dialog control.
TEST(Catalogue, TheEnglishInterfaceShowsNoChinese) {
    const Resources shown(english());
    // The union of both sets' ids covers strings only the built-in set has; shown.string answers
    // those through its fallback.
    std::set<std::int32_t> ids = ownStringIds(builtinResources());
    const std::set<std::int32_t> englishIds = ownStringIds(english());
    ids.insert(englishIds.begin(), englishIds.end());
    for (const std::int32_t id : ids) EXPECT_FALSE(hasChinese(shown.string(id))) << "string " << id << ": " << shown.string(id);
    std::function<void(const std::vector<MenuNode>&)> walk = [&](const std::vector<MenuNode>& nodes) {
        for (const MenuNode& node : nodes) {
            EXPECT_FALSE(hasChinese(node.text)) << "menu item " << toInt(node.command) << ": " << node.text;
            walk(node.children);
        }
    };
    for (const MenuId menu : AllMenus) walk(shown.menu(menu));
    const ResourceSet& builtin = builtinResources();
    // Dialog controls are listed from the built-in set and looked up through the English
    // Resources, so every control text shown in English is checked.
    for (std::size_t i = 0; i < builtin.dialogTextCount; ++i) {
        const DialogTextEntry& entry = builtin.dialogTexts[i];
        const std::string_view text = shown.dialogText(entry.dialogId, entry.controlId);
        EXPECT_FALSE(hasChinese(text)) << "dialog " << entry.dialogId << " control " << entry.controlId << ": " << text;
    }
}

// The program builds no text of its own in Chinese: outside the built-in set's files every
// message comes from the set in force, so none can leak into the English interface.
TEST(Catalogue, NoChineseTextOutsideTheBuiltInSet) {
    namespace fs = std::filesystem;
    std::size_t scanned = 0;
    // KORVA_SOURCE_DIR is walked recursively; only .cpp and .h files are read.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(KORVA_SOURCE_DIR)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        // rfind with position 0 is a starts-with test: files named Chinese… directly inside a
        // directory named resources are skipped.
        if (path.parent_path().filename() == "resources" && path.filename().string().rfind("Chinese", 0) == 0) continue;
        ++scanned;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_FALSE(hasChinese(line)) << path.string() << ":" << number << ": " << line;
    }
    // Guards against a wrong source path, which would otherwise let the test pass without reading
    // anything.
    EXPECT_GT(scanned, 0u) << "no sources found under " << KORVA_SOURCE_DIR;
}

TEST(Catalogue, ToolbarsAreTheSameInBothSetsApartFromCut) {
    for (const ToolbarId toolbarId : AllToolbars) {
        SCOPED_TRACE(static_cast<int>(toolbarId));
        std::vector<CommandId> englishButtons = Resources(english()).toolbar(toolbarId);
        const std::vector<CommandId> builtinButtons = Resources().toolbar(toolbarId);
        ASSERT_FALSE(builtinButtons.empty());
        // Only the Standard toolbar differs: English has Cut right after Delete. Removing it must
        // leave the built-in buttons exactly.
        if (toolbarId == ToolbarId::Standard) {
            const auto cut = std::find(englishButtons.begin(), englishButtons.end(), CommandId::EditCut);
            ASSERT_NE(cut, englishButtons.end());
            // Cut must not be first, so that reading the button before it stays inside the vector.
            ASSERT_NE(cut, englishButtons.begin());
            EXPECT_EQ(*(cut - 1), CommandId::EditDelete); // right after Delete
            englishButtons.erase(cut);
        }
        EXPECT_EQ(englishButtons, builtinButtons);
    }
    const std::vector<CommandId> drawing = Resources().toolbar(ToolbarId::Drawing);
    const std::vector<CommandId> fillsAtTheEnd = {ToolbarSeparator, CommandId::CloseStitch, CommandId::Tatami,
                                                  CommandId::CloseTatami, CommandId::FillParameters};
    ASSERT_GE(drawing.size(), fillsAtTheEnd.size());
    // The ASSERT above ensures the vector has at least five entries, so drawing.end() - 5 points
    // at the last five: a separator followed by the four fill commands.
    EXPECT_TRUE(std::equal(fillsAtTheEnd.begin(), fillsAtTheEnd.end(), drawing.end() - 5));
}

TEST(Catalogue, LabelledToolbarButtonsHaveLabelsInBothLanguages) {
    for (const NamedSet& named : bothSets) {
        SCOPED_TRACE(named.name);
        const Resources resources(named.get());
        // Only the Modify and Drawing toolbars show labels, so only their buttons must have one in
        // both sets.
        for (const ToolbarId toolbarId : {ToolbarId::Modify, ToolbarId::Drawing})
            for (const CommandId command : resources.toolbar(toolbarId))
                if (command != ToolbarSeparator) {
                    EXPECT_NE(resources.toolbarLabel(command), "") << toInt(command);
                }
    }
    EXPECT_EQ(Resources(english()).toolbarLabel(CommandId::Select), "Select");
    EXPECT_EQ(Resources().toolbarLabel(CommandId::SnapToGrid), "锁定到网格");
    EXPECT_EQ(Resources().toolbarLabel(CommandId::FileNew), ""); // the standard toolbar has no labels
}
