#pragma once
// Lookups over one resource set: strings, menus as trees, the accelerator table, toolbar
// layouts and dialog control texts. The structure of menus, toolbars and accelerators is the
// program's own (ResourceStructure.h), shown in the set's arrangement with the set's texts. A
// language module may lack a text (an older module, a partial translation); strings, menu
// texts and dialog texts then come from the built-in set, so the program never shows an empty
// label where a text exists. This class only reads; it neither loads modules nor builds widgets.

#include "resources/CommandId.h"
#include "resources/ResourceStructure.h"
#include "resources/ResourceTable.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korva::rc {

// The built-in (Simplified Chinese) set compiled into the program.
const ResourceSet& builtinResources();

// Whether a table handed over by a module can be read safely: the layout version matches,
// the arrangement is one the structure knows, every array with entries has a pointer, and
// every text pointer is set.
bool isUsableResourceSet(const ResourceSet& set);

struct MenuNode {
    MenuEntryKind kind = MenuEntryKind::Item; // Item, Separator or Popup
    CommandId command{};                      // Item only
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
    Arrangement arrangement() const { return active->arrangement; }

    // The text of a string resource; empty when neither the set nor the built-in one has it.
    std::string_view string(std::int32_t id) const;
    bool hasString(std::int32_t id) const;
    // The status-bar part of a string (up to the line break) and the tool tip (after it). A
    // text without a line break is both. A command's string has the command's number.
    std::string_view prompt(std::int32_t id) const;
    std::string_view toolTip(std::int32_t id) const;
    std::string_view prompt(CommandId command) const { return prompt(toInt(command)); }
    std::string_view toolTip(CommandId command) const { return toolTip(toInt(command)); }

    // The text of a menu entry; empty when neither the set nor the built-in one has it.
    std::string_view menuText(MenuText key) const;

    // The top level of a menu in the set's arrangement: Popups for a menu bar, Items and
    // Separators for a context menu.
    std::vector<MenuNode> menu(MenuId menu) const;

    // The accelerator table: the same in every set.
    std::span<const AcceleratorEntry> accelerators() const { return acceleratorStructure(); }

    // The buttons of a toolbar in the set's arrangement, in order; ToolbarSeparator is a separator.
    std::vector<CommandId> toolbar(ToolbarId toolbar) const;

    // The text of a dialog control (controlId 0 is the caption); empty when none.
    std::string_view dialogText(std::int32_t dialogId, std::int32_t controlId) const;

    // The label shown under a button of the labelled toolbars; empty for commands without one.
    std::string_view toolbarLabel(CommandId command) const;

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
    std::unordered_map<MenuText, std::string_view> menuTexts;
    std::unordered_map<DialogKey, std::string_view, DialogKeyHash> dialogTexts;
};

} // namespace korva::rc
