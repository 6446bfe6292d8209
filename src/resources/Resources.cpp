#include "resources/Resources.h"

#include <array>

namespace korva::rc {

namespace {

// Labels under the buttons of the drawing and modify toolbars.
struct LabelLink {
    std::int32_t commandId;
    std::int32_t stringId;
};
constexpr std::array<LabelLink, 25> toolbarLabels{{
    {32842, 2023},
    {32771, 2024},
    {32783, 2025},
    {32934, 2026},
    {32782, 2027},
    {32810, 2028},
    {32784, 2029},
    {32785, 2030},
    {32808, 2031},
    {32809, 2032},
    {32775, 2033},
    {1, 2034},
    {32835, 2035},
    {32790, 2036},
    {32791, 2037},
    {32927, 2038},
    {32773, 2039},
    {32774, 2040},
    {32772, 2041},
    {32820, 2042},
    {32881, 2043},
    // The fills have their own labels so that the drawing toolbar has no blank ones.
    {32941, 2048},
    {32944, 2049},
    {32949, 2050},
    {32945, 2051},
}};

template <typename Entry> bool entriesPresent(const Entry* entries, std::size_t count) {
    return count == 0 || entries != nullptr;
}

std::string_view textOf(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// Earlier entries win, so the active set is added before the built-in one.
void addStrings(std::unordered_map<std::int32_t, std::string_view>& map, const ResourceSet& set) {
    if (set.strings == nullptr) return;
    for (std::size_t i = 0; i < set.stringCount; ++i) {
        const StringEntry& entry = set.strings[i];
        if (entry.text != nullptr) map.emplace(entry.id, entry.text);
    }
}

template <typename Map> void addDialogTexts(Map& map, const ResourceSet& set) {
    if (set.dialogTexts == nullptr) return;
    for (std::size_t i = 0; i < set.dialogTextCount; ++i) {
        const DialogTextEntry& entry = set.dialogTexts[i];
        if (entry.text != nullptr) map.emplace(std::make_pair(entry.dialogId, entry.controlId), entry.text);
    }
}

} // namespace

bool isUsableResourceSet(const ResourceSet& set) {
    if (set.layoutVersion != LayoutVersion) return false;
    if (!entriesPresent(set.strings, set.stringCount) || !entriesPresent(set.menus, set.menuCount) ||
        !entriesPresent(set.accelerators, set.acceleratorCount) ||
        !entriesPresent(set.toolbars, set.toolbarCount) ||
        !entriesPresent(set.dialogTexts, set.dialogTextCount))
        return false;
    for (std::size_t i = 0; i < set.stringCount; ++i)
        if (set.strings[i].text == nullptr) return false;
    for (std::size_t i = 0; i < set.menuCount; ++i) {
        const MenuEntry& entry = set.menus[i];
        const bool needsText = entry.kind == MenuEntryKind::Item || entry.kind == MenuEntryKind::Popup;
        if (needsText && entry.text == nullptr) return false;
    }
    for (std::size_t i = 0; i < set.acceleratorCount; ++i)
        if (set.accelerators[i].keys == nullptr) return false;
    for (std::size_t i = 0; i < set.dialogTextCount; ++i)
        if (set.dialogTexts[i].text == nullptr) return false;
    return true;
}

Resources::Resources() : Resources(builtinResources()) {}

Resources::Resources(const ResourceSet& set) : active(&set) {
    addStrings(strings, set);
    addDialogTexts(dialogTexts, set);
    const ResourceSet& builtin = builtinResources();
    if (&builtin != &set) {
        addStrings(strings, builtin);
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
    return text.substr(0, text.find('\n'));
}

std::string_view Resources::toolTip(std::int32_t id) const {
    const std::string_view text = string(id);
    const std::size_t lineBreak = text.find('\n');
    // A one-part text (the publish-bar tips) serves as prompt and tip alike.
    return lineBreak == std::string_view::npos ? text : text.substr(lineBreak + 1);
}

std::vector<MenuNode> Resources::menu(std::int32_t menuId) const {
    std::vector<MenuNode> top;
    // The path of open Popups, as indices from the top level down; indices stay valid while
    // the vectors above them grow, pointers would not.
    std::vector<std::size_t> openPath;
    auto currentLevel = [&]() -> std::vector<MenuNode>& {
        std::vector<MenuNode>* level = &top;
        for (const std::size_t index : openPath)
            level = &(*level)[index].children;
        return *level;
    };
    if (active->menus == nullptr) return top;
    for (std::size_t i = 0; i < active->menuCount; ++i) {
        const MenuEntry& entry = active->menus[i];
        if (entry.menuId != menuId) continue;
        switch (entry.kind) {
        case MenuEntryKind::Item:
            currentLevel().push_back(MenuNode{MenuEntryKind::Item, entry.commandId, textOf(entry.text), {}});
            break;
        case MenuEntryKind::Separator:
            currentLevel().push_back(MenuNode{MenuEntryKind::Separator, 0, {}, {}});
            break;
        case MenuEntryKind::Popup: {
            std::vector<MenuNode>& level = currentLevel();
            level.push_back(MenuNode{MenuEntryKind::Popup, 0, textOf(entry.text), {}});
            openPath.push_back(level.size() - 1);
            break;
        }
        case MenuEntryKind::End:
            if (!openPath.empty()) openPath.pop_back();
            break;
        }
    }
    return top;
}

std::vector<AcceleratorEntry> Resources::accelerators(std::int32_t tableId) const {
    std::vector<AcceleratorEntry> table;
    if (active->accelerators == nullptr) return table;
    for (std::size_t i = 0; i < active->acceleratorCount; ++i)
        if (active->accelerators[i].tableId == tableId) table.push_back(active->accelerators[i]);
    return table;
}

std::vector<std::int32_t> Resources::toolbar(std::int32_t toolbarId) const {
    std::vector<std::int32_t> buttons;
    if (active->toolbars == nullptr) return buttons;
    for (std::size_t i = 0; i < active->toolbarCount; ++i)
        if (active->toolbars[i].toolbarId == toolbarId) buttons.push_back(active->toolbars[i].commandId);
    return buttons;
}

std::string_view Resources::dialogText(std::int32_t dialogId, std::int32_t controlId) const {
    const auto found = dialogTexts.find(std::make_pair(dialogId, controlId));
    return found != dialogTexts.end() ? found->second : std::string_view();
}

std::string_view Resources::toolbarLabel(std::int32_t commandId) const {
    const std::int32_t id = toolbarLabelStringId(commandId);
    return id != 0 ? string(id) : std::string_view();
}

std::int32_t toolbarLabelStringId(std::int32_t commandId) {
    for (const LabelLink& link : toolbarLabels)
        if (link.commandId == commandId) return link.stringId;
    return 0;
}

} // namespace korva::rc
