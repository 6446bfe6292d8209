#pragma once
// Lookups over one resource set: strings, menus as trees, accelerator tables, toolbar layouts
// and dialog control texts, all by the numeric ids the program uses. A language module may
// lack an id (an older module, a partial translation); strings and dialog texts then come
// from the built-in set, so the program never shows an empty label where a text exists.
// Menus, accelerators and toolbars are taken from the active set alone: a module that has a
// menu defines all of it. This class only reads; it neither loads modules nor builds widgets.

#include "resources/ResourceTable.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korva::rc {

// The built-in (Simplified Chinese) set compiled into the program.
const ResourceSet& builtinResources();

// Whether a table handed over by a module can be read safely: the layout version matches,
// every array with entries has a pointer, and every text pointer is set.
bool isUsableResourceSet(const ResourceSet& set);

struct MenuNode {
    MenuEntryKind kind = MenuEntryKind::Item; // Item, Separator or Popup
    std::int32_t commandId = 0;               // Item only
    std::string_view text;                    // Item and Popup
    std::vector<MenuNode> children;           // Popup only
};

class Resources {
  public:
    // The built-in set alone.
    Resources();
    // `set` must outlive this object, as must the built-in set used for fallbacks.
    explicit Resources(const ResourceSet& set);

    const ResourceSet& set() const { return *active; }
    std::int32_t languageCode() const { return active->languageCode; }

    // The text of a string resource; empty when neither the set nor the built-in one has it.
    std::string_view string(std::int32_t id) const;
    bool hasString(std::int32_t id) const;
    // The status-bar part of a command string (up to the line break) and the tool tip (after
    // it). A text without a line break is both.
    std::string_view prompt(std::int32_t id) const;
    std::string_view toolTip(std::int32_t id) const;

    // The top level of a menu: Popups for a menu bar, Items and Separators for a context menu.
    // Empty when the set has no such menu. An End without its Popup is ignored and a Popup
    // left open at the end of the menu is closed there.
    std::vector<MenuNode> menu(std::int32_t menuId) const;

    // The entries of one accelerator table, in table order.
    std::vector<AcceleratorEntry> accelerators(std::int32_t tableId) const;

    // The buttons of one toolbar, in order; 0 is a separator.
    std::vector<std::int32_t> toolbar(std::int32_t toolbarId) const;

    // The text of a dialog control (controlId 0 is the caption); empty when none.
    std::string_view dialogText(std::int32_t dialogId, std::int32_t controlId) const;

    // The label shown under a button of the labelled toolbars; empty for commands without one.
    std::string_view toolbarLabel(std::int32_t commandId) const;

  private:
    using DialogKey = std::pair<std::int32_t, std::int32_t>;
    struct DialogKeyHash {
        std::size_t operator()(const DialogKey& key) const noexcept {
            return std::hash<std::uint64_t>{}(
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.first)) << 32) |
                static_cast<std::uint32_t>(key.second));
        }
    };

    const ResourceSet* active;
    std::unordered_map<std::int32_t, std::string_view> strings;
    std::unordered_map<DialogKey, std::string_view, DialogKeyHash> dialogTexts;
};

// The string id of the label under a labelled toolbar button, 0 when the command has none.
std::int32_t toolbarLabelStringId(std::int32_t commandId);

} // namespace korva::rc
