/*
 * Builds three lookup maps from a resource set when constructed and answers every text query from
 * them. Fallback comes from insertion order: the active set's entries go in first and emplace
 * keeps the first entry for a key, so built-in entries only fill the gaps. Menus and toolbars are
 * not stored; each call walks the shared structure, keeps the entries for the active set's
 * arrangement and attaches the menu texts. isUsableResourceSet checks a handed-over table field by
 * field before it is read.
 */
#include "resources/Resources.h"

namespace korva::rc {

namespace {

// An empty array may have a null pointer; an array with entries must not.
template <typename Entry> bool entriesPresent(const Entry* entries, std::size_t count) {
    return count == 0 || entries != nullptr;
}

// Earlier entries win, so the active set is added before the built-in one.
void addStrings(std::unordered_map<std::int32_t, std::string_view>& map, const ResourceSet& set) {
    // A null array is skipped whatever stringCount says, so a set with no strings contributes
    // nothing and every id falls to the built-in set.
    if (set.strings == nullptr) return;
    for (std::size_t i = 0; i < set.stringCount; ++i) {
        const StringEntry& entry = set.strings[i];
        // Null texts are skipped so that the built-in text can fill the id. Emplace does nothing
        // when the id is already present, so within one set a duplicate id keeps its first text,
        // and a built-in text never replaces the active set's.
        if (entry.text != nullptr) map.emplace(entry.id, entry.text);
    }
}

void addMenuTexts(std::unordered_map<MenuText, std::string_view>& map, const ResourceSet& set) {
    if (set.menuTexts == nullptr) return;
    for (std::size_t i = 0; i < set.menuTextCount; ++i) {
        const MenuTextEntry& entry = set.menuTexts[i];
        if (entry.text != nullptr) map.emplace(entry.key, entry.text);
    }
}

// A template because the dialog map's hash type is private to Resources; the key is the (dialogId,
// controlId) pair.
template <typename Map> void addDialogTexts(Map& map, const ResourceSet& set) {
    if (set.dialogTexts == nullptr) return;
    for (std::size_t i = 0; i < set.dialogTextCount; ++i) {
        const DialogTextEntry& entry = set.dialogTexts[i];
        if (entry.text != nullptr) map.emplace(std::make_pair(entry.dialogId, entry.controlId), entry.text);
    }
}

} // namespace

bool isUsableResourceSet(const ResourceSet& set) {
    // The version is checked first, so no other field is read under an unknown layout.
    if (set.layoutVersion != LayoutVersion) return false;
    // Any (-1) is refused: it marks structure entries only, never a set.
    if (set.arrangement != Arrangement::Builtin && set.arrangement != Arrangement::English) return false;
    if (!entriesPresent(set.strings, set.stringCount) || !entriesPresent(set.menuTexts, set.menuTextCount) ||
        !entriesPresent(set.dialogTexts, set.dialogTextCount))
        return false;
    for (std::size_t i = 0; i < set.stringCount; ++i)
        if (set.strings[i].text == nullptr) return false;
    for (std::size_t i = 0; i < set.menuTextCount; ++i)
        if (set.menuTexts[i].text == nullptr) return false;
    for (std::size_t i = 0; i < set.dialogTextCount; ++i)
        if (set.dialogTexts[i].text == nullptr) return false;
    return true;
}

// The built-in set becomes the active one, and the address check below keeps it from being added
// twice.
Resources::Resources() : Resources(builtinResources()) {}

Resources::Resources(const ResourceSet& set) : active(&set) {
    addStrings(strings, set);
    addMenuTexts(menuTexts, set);
    addDialogTexts(dialogTexts, set);
    const ResourceSet& builtin = builtinResources();
    // Compared by address: when the active set is the built-in one, a second pass would only
    // repeat emplaces that all fail.
    if (&builtin != &set) {
        addStrings(strings, builtin);
        addMenuTexts(menuTexts, builtin);
        addDialogTexts(dialogTexts, builtin);
    }
}

std::string_view Resources::string(std::int32_t id) const {
    const auto found = strings.find(id);
    return found != strings.end() ? found->second : std::string_view();
}

bool Resources::hasString(std::int32_t id) const { return strings.count(id) != 0; }

std::string_view Resources::prompt(std::int32_t id) const {
    const std::string_view text = string(id);
    // With no line break, find gives npos and substr(0, npos) is the whole text. For "Open a
    // file\nOpen" the prompt is "Open a file"; a missing id gives an empty prompt and tip.
    return text.substr(0, text.find('\n'));
}

std::string_view Resources::toolTip(std::int32_t id) const {
    const std::string_view text = string(id);
    const std::size_t lineBreak = text.find('\n');
    // A one-part text (the publish-bar tips) serves as prompt and tip alike.
    return lineBreak == std::string_view::npos ? text : text.substr(lineBreak + 1);
}

std::string_view Resources::menuText(MenuText key) const {
    const auto found = menuTexts.find(key);
    return found != menuTexts.end() ? found->second : std::string_view();
}

// The structure is a flat list in which a Popup opens a level and End closes it. For Popup File,
// Item Open, End, Popup Edit, the result is two top-level Popups, with Open as File's only child.
std::vector<MenuNode> Resources::menu(MenuId menuId) const {
    std::vector<MenuNode> top;
    // The path of open Popups, as indices from the top level down; indices stay valid while
    // the vectors above them grow, pointers would not.
    std::vector<std::size_t> openPath;
    // The level is found again from the top for each entry, at a cost of one step per open Popup.
    auto currentLevel = [&]() -> std::vector<MenuNode>& {
        std::vector<MenuNode>* level = &top;
        for (const std::size_t index : openPath)
            level = &(*level)[index].children;
        return *level;
    };
    const Arrangement shown = arrangement();
    for (const MenuEntry& entry : menuStructure(menuId)) {
        // An entry marked for the other arrangement is skipped; Any entries always pass.
        if (!appearsIn(entry.only, shown)) continue;
        switch (entry.kind) {
        case MenuEntryKind::Item:
            currentLevel().push_back(MenuNode{MenuEntryKind::Item, entry.command, menuText(entry.text), {}});
            break;
        case MenuEntryKind::Separator:
            currentLevel().push_back(MenuNode{MenuEntryKind::Separator, CommandId{}, {}, {}});
            break;
        case MenuEntryKind::Popup: {
            std::vector<MenuNode>& level = currentLevel();
            level.push_back(MenuNode{MenuEntryKind::Popup, CommandId{}, menuText(entry.text), {}});
            // The index of the Popup just added, so the entries that follow go into its children
            // until its End.
            openPath.push_back(level.size() - 1);
            break;
        }
        case MenuEntryKind::End:
            // An End with no Popup open is ignored rather than popping an empty path.
            if (!openPath.empty()) openPath.pop_back();
            break;
        }
    }
    return top;
}

std::vector<CommandId> Resources::toolbar(ToolbarId toolbarId) const {
    std::vector<CommandId> buttons;
    for (const ToolbarButton& button : toolbarStructure(toolbarId))
        if (appearsIn(button.only, arrangement())) buttons.push_back(button.command);
    return buttons;
}

std::string_view Resources::dialogText(std::int32_t dialogId, std::int32_t controlId) const {
    const auto found = dialogTexts.find(std::make_pair(dialogId, controlId));
    return found != dialogTexts.end() ? found->second : std::string_view();
}

std::string_view Resources::toolbarLabel(CommandId command) const {
    const std::int32_t id = toolbarLabelStringId(command);
    // Id 0 means the command has no label string, so the result is empty.
    return id != 0 ? string(id) : std::string_view();
}

} // namespace korva::rc
