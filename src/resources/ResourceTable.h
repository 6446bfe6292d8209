#pragma once
// The layout of a resource set: every user-visible text of the program by numeric id, the
// menus with their command ids, the accelerators, the toolbar layouts and the texts of the
// dialog controls. The built-in (Chinese) set is compiled into the program; the English set
// lives in the English module. Both sides include only this header, so the module links
// against nothing of the program's own. Plain data with C linkage-friendly types only.

#include <cstddef>
#include <cstdint>

namespace korva::rc {

// Raised whenever the layout of these structs changes; a module of another version is refused.
inline constexpr std::int32_t LayoutVersion = 1;

// A command's string carries its status-bar prompt and its tool tip, separated by a line break.
struct StringEntry {
    std::int32_t id;
    const char* text; // UTF-8
};

enum class MenuEntryKind : std::int32_t {
    Item = 0,      // a command: id and text
    Separator = 1, //
    Popup = 2,     // opens a sub-menu: text; the entries up to the matching End belong to it
    End = 3,       // closes the innermost open Popup
};

// Menus are flat lists: each entry names the menu resource it belongs to. A menu's top
// level is a sequence of Popup ... End blocks (the menu bar) or of Items (context menus).
struct MenuEntry {
    std::int32_t menuId;
    MenuEntryKind kind;
    std::int32_t commandId; // Item only
    const char* text;       // Item and Popup; "\t" separates the shortcut hint
};

// Builders that keep the menu tables readable.
constexpr MenuEntry menuPopup(std::int32_t menuId, const char* text) {
    return {menuId, MenuEntryKind::Popup, 0, text};
}
constexpr MenuEntry menuItem(std::int32_t menuId, std::int32_t commandId, const char* text) {
    return {menuId, MenuEntryKind::Item, commandId, text};
}
constexpr MenuEntry menuSeparator(std::int32_t menuId) {
    return {menuId, MenuEntryKind::Separator, 0, nullptr};
}
constexpr MenuEntry menuEnd(std::int32_t menuId) { return {menuId, MenuEntryKind::End, 0, nullptr}; }

struct AcceleratorEntry {
    std::int32_t tableId;
    // One key combination in portable key-sequence text, modifiers first: "Ctrl+1", "Shift+Ins",
    // "Ctrl+Num+1" (keypad), "Alt+Backspace", "+", "F5". The same text in every language.
    const char* keys;
    std::int32_t commandId;
};

struct ToolbarEntry {
    std::int32_t toolbarId;
    std::int32_t commandId; // 0 is a separator
};

// Texts of dialog controls. controlId 0 is the dialog caption; unnamed static texts get
// negative ids numbered -1, -2, ... in the order they appear in the dialog.
struct DialogTextEntry {
    std::int32_t dialogId;
    std::int32_t controlId;
    const char* text;
};

struct ResourceSet {
    std::int32_t layoutVersion;
    std::int32_t languageCode; // 0 built-in Chinese, 1 English, 2 Spanish
    const char* languageName;
    const StringEntry* strings;
    std::size_t stringCount;
    const MenuEntry* menus;
    std::size_t menuCount;
    const AcceleratorEntry* accelerators;
    std::size_t acceleratorCount;
    const ToolbarEntry* toolbars;
    std::size_t toolbarCount;
    const DialogTextEntry* dialogTexts;
    std::size_t dialogTextCount;
};

// The function a language module exports to hand the program its table.
using ResourceTableFunction = const ResourceSet* (*)();
inline constexpr const char* ResourceTableSymbol = "korvaResourceTable";
// The module's other export: the text of string 32787 ("Load Image"), UTF-8.
using LoadRcFunction = const char* (*)();
inline constexpr const char* LoadRcSymbol = "LoadRC";

} // namespace korva::rc
