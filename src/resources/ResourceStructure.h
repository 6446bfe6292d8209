#pragma once
// The menus, toolbars and accelerators of the program: one structure that both resource sets
// share. Menus and toolbars name their commands from the command catalogue and their texts
// by menu-text key; each language gives the texts (ResourceTable.h). The English arrangement
// differs in four places, marked on the entries: Options lists System Colors before Stitch,
// Modify gathers the three scaling commands in a "Pattern zoom" sub-menu and has no "replace
// all steps" item, and the standard toolbar has Cut after Delete. Header-only.

#include "resources/CommandId.h"
#include "resources/ResourceTable.h"

#include <cstdint>
#include <span>

namespace korva::rc {

// The resource ids of the menus and toolbars. The one accelerator table (128) needs no id.
enum class MenuId : std::int32_t {
    NoDocument = 128,       // while no pattern is open
    Document = 129,         // the menu of a pattern window
    SelectionContext = 131, // context menu of a selection
    ImageContext = 203,     // context menu while a background image is shown
};

enum class ToolbarId : std::int32_t {
    Standard = 128,
    Modify = 134,
    View = 145,
    Drawing = 197,
};

enum class MenuEntryKind : std::int32_t {
    Item = 0,      // a command with its text
    Separator = 1, //
    Popup = 2,     // opens a sub-menu with its title; the entries up to the matching End belong to it
    End = 3,       // closes the innermost open Popup
};

// A menu is a flat list. Its top level is a sequence of Popup ... End blocks (a menu bar) or
// of Items (context menus).
struct MenuEntry {
    MenuEntryKind kind;
    CommandId command; // Item only
    MenuText text;     // Item and Popup
    Arrangement only;  // Any, or the one arrangement the entry appears in
};

// Builders that keep the menu tables readable.
constexpr MenuEntry menuPopup(MenuText text, Arrangement only = Arrangement::Any) {
    return {MenuEntryKind::Popup, CommandId{}, text, only};
}
constexpr MenuEntry menuItem(CommandId command, MenuText text, Arrangement only = Arrangement::Any) {
    return {MenuEntryKind::Item, command, text, only};
}
constexpr MenuEntry menuSeparator(Arrangement only = Arrangement::Any) {
    return {MenuEntryKind::Separator, CommandId{}, MenuText::None, only};
}
constexpr MenuEntry menuEnd(Arrangement only = Arrangement::Any) {
    return {MenuEntryKind::End, CommandId{}, MenuText::None, only};
}

// Whether an entry marked `only` appears in `arrangement`.
constexpr bool appearsIn(Arrangement only, Arrangement arrangement) {
    return only == Arrangement::Any || only == arrangement;
}

// A toolbar button, or a separator.
inline constexpr CommandId ToolbarSeparator = CommandId{0};

struct ToolbarButton {
    CommandId command; // ToolbarSeparator for a separator
    Arrangement only = Arrangement::Any;
};

struct AcceleratorEntry {
    // One key combination in portable key-sequence text, modifiers first: "Ctrl+1", "Shift+Ins",
    // "Ctrl+Num+1" (keypad), "Alt+Backspace", "+", "F5". The same in every language.
    const char* keys;
    CommandId command;
};

// The string id of the label under a button of the labelled toolbars (drawing and modify).
struct ToolbarLabel {
    CommandId command;
    std::int32_t stringId;
};

namespace structure {

using C = CommandId;
using T = MenuText;
inline constexpr Arrangement BuiltinOnly = Arrangement::Builtin;
inline constexpr Arrangement EnglishOnly = Arrangement::English;

inline constexpr MenuEntry noDocumentMenu[] = {
    menuPopup(T::FileMenu),
    menuItem(C::FileNew, T::FileNew),
    menuItem(C::FileOpen, T::FileOpen),
    menuSeparator(),
    menuItem(C::FilePrintSetup, T::FilePrintSetup),
    menuSeparator(),
    menuItem(C::RecentFile1, T::RecentFiles),
    menuSeparator(),
    menuItem(C::AppExit, T::AppExit),
    menuEnd(),
    menuPopup(T::ViewMenu),
    menuItem(C::ViewStandardBar, T::NoDocumentToolbars),
    menuItem(C::ViewStatusBar, T::ViewStatusBar),
    menuEnd(),
    menuPopup(T::HelpMenu),
    menuItem(C::AppAbout, T::AppAbout),
    menuEnd(),
};

inline constexpr MenuEntry documentMenu[] = {
    menuPopup(T::FileMenu),
    menuItem(C::FileNew, T::FileNew),
    menuItem(C::FileOpen, T::FileOpen),
    menuItem(C::FileClose, T::FileClose),
    menuItem(C::FileSave, T::FileSave),
    menuItem(C::FileSaveAs, T::FileSaveAs),
    menuSeparator(),
    menuItem(C::FilePrint, T::FilePrint),
    menuItem(C::FilePrintPreview, T::FilePrintPreview),
    menuItem(C::FilePrintSetup, T::FilePrintSetup),
    menuItem(C::FilePageSetup, T::FilePageSetup),
    menuSeparator(),
    menuItem(C::ImportBitmap, T::ImportBitmap),
    menuItem(C::OpenJpgImage, T::OpenJpgImage),
    menuSeparator(),
    menuItem(C::RecentFile1, T::RecentFiles),
    menuSeparator(),
    menuItem(C::AppExit, T::AppExit),
    menuEnd(),

    menuPopup(T::EditMenu),
    menuItem(C::EditUndo, T::EditUndo),
    menuItem(C::EditRedo, T::EditRedo),
    menuSeparator(),
    menuItem(C::EditDelete, T::EditDelete),
    menuItem(C::EditCopy, T::EditCopy),
    menuItem(C::EditPaste, T::EditPaste),
    menuItem(C::EditSelectAll, T::EditSelectAll),
    menuEnd(),

    menuPopup(T::ViewMenu),
    menuPopup(T::LanguageMenu),
    menuItem(C::LanguageEnglish, T::LanguageEnglish),
    menuItem(C::LanguageChinese, T::LanguageChinese),
    menuItem(C::LanguageSpanish, T::LanguageSpanish),
    menuEnd(),
    menuSeparator(),
    menuPopup(T::ToolbarMenu),
    menuItem(C::ViewStandardBar, T::ViewStandardBar),
    menuItem(C::ViewDrawingBar, T::ViewDrawingBar),
    menuItem(C::ViewZoomingBar, T::ViewZoomingBar),
    menuItem(C::ViewModifyBar, T::ViewModifyBar),
    menuEnd(),
    menuItem(C::ViewStatusBar, T::ViewStatusBar),
    menuItem(C::ViewRuler, T::ViewRuler),
    menuSeparator(),
    menuItem(C::QuiltingPreview, T::QuiltingPreview),
    menuPopup(T::ZoomViewMenu),
    menuItem(C::ZoomIn, T::ZoomIn),
    menuItem(C::ZoomOut, T::ZoomOut),
    menuItem(C::ViewDrag, T::ViewDrag),
    menuItem(C::FreeZoom, T::FreeZoom),
    menuItem(C::RectangleZoom, T::RectangleZoom),
    menuItem(C::ShowAll, T::ShowAll),
    menuEnd(),
    menuItem(C::ViewFullScreen, T::ViewFullScreen),
    menuItem(C::Simulate, T::Simulate),
    menuEnd(),

    menuPopup(T::DrawMenu),
    menuItem(C::Line, T::Line),
    menuItem(C::SLine, T::SLine),
    menuItem(C::WLine, T::WLine),
    menuSeparator(),
    menuItem(C::Arc, T::Arc),
    menuItem(C::SCurve, T::SCurve),
    menuItem(C::WCurve, T::WCurve),
    menuSeparator(),
    menuItem(C::Arch, T::Arch),
    menuSeparator(),
    menuItem(C::Step, T::Step),
    menuItem(C::CStep, T::CStep),
    menuSeparator(),
    menuItem(C::CloseStitch, T::CloseStitch),
    menuItem(C::Tatami, T::Tatami),
    menuItem(C::CloseTatami, T::CloseTatami),
    menuItem(C::FillParameters, T::FillParameters),
    menuEnd(),

    menuPopup(T::OptionsMenu),
    menuItem(C::ShowGrid, T::ShowGrid),
    menuSeparator(),
    menuItem(C::NeedleRows, T::NeedleRows, BuiltinOnly),
    menuItem(C::SystemColors, T::SystemColors),
    menuItem(C::NeedleRows, T::NeedleRows, EnglishOnly),
    menuSeparator(),
    menuItem(C::SnapToGrid, T::SnapToGrid),
    menuItem(C::CurveParameters, T::CurveParameters),
    menuItem(C::RevisePoint, T::RevisePoint),
    menuEnd(),

    menuPopup(T::ModifyMenu),
    menuItem(C::Move, T::Move),
    menuItem(C::Rotate, T::Rotate),
    menuSeparator(),
    menuItem(C::MirrorHorizontal, T::MirrorHorizontal),
    menuItem(C::MirrorVertical, T::MirrorVertical),
    menuItem(C::MirrorCentre, T::MirrorCentre),
    menuItem(C::MirrorLine, T::MirrorLine),
    menuSeparator(),
    menuPopup(T::PatternZoomMenu, EnglishOnly),
    menuItem(C::PatternZoomIn, T::PatternZoomIn),
    menuItem(C::PatternZoomOut, T::PatternZoomOut),
    menuItem(C::PatternZoom, T::PatternZoom),
    menuEnd(EnglishOnly),
    menuItem(C::ReplaceLineType, T::ReplaceLineType),
    menuItem(C::ReplaceStepsWithLines, T::ReplaceStepsWithLines, BuiltinOnly),
    menuEnd(),

    menuPopup(T::WindowMenu),
    menuItem(C::WindowNew, T::WindowNew),
    menuItem(C::WindowCascade, T::WindowCascade),
    menuItem(C::WindowTile, T::WindowTile),
    menuItem(C::WindowArrange, T::WindowArrange),
    menuEnd(),

    menuPopup(T::HelpMenu),
    menuItem(C::AppAbout, T::AppAbout),
    menuEnd(),
};

inline constexpr MenuEntry selectionContextMenu[] = {
    menuItem(C::EditCopy, T::ContextCopy),
    menuItem(C::EditDelete, T::ContextDelete),
    menuItem(C::EditPaste, T::ContextPaste),
    menuItem(C::Modify, T::ContextModify),
};

inline constexpr MenuEntry imageContextMenu[] = {
    menuPopup(T::ContextDrawMenu),
    menuItem(C::Line, T::ContextLine),
    menuItem(C::Arc, T::ContextArc),
    menuItem(C::Step, T::ContextStep),
    menuItem(C::CStep, T::CStep),
    menuEnd(),
    menuItem(C::EditDelete, T::ContextDelete),
    menuItem(C::Modify, T::ContextModify),
    menuItem(C::SnapToGrid, T::SnapToGrid),
};

inline constexpr AcceleratorEntry accelerators[] = {
    {"+", C::ZoomIn},
    {"-", C::ZoomOut},
    {"Ctrl+1", C::Line},
    {"Ctrl+2", C::Step},
    {"Ctrl+3", C::Arc},
    {"Ctrl+A", C::EditSelectAll},
    {"Ctrl+C", C::EditCopy},
    {"Ctrl+Ins", C::EditCopy},
    {"Ctrl+N", C::FileNew},
    {"Ctrl+O", C::FileOpen},
    {"Ctrl+P", C::FilePrint},
    {"Ctrl+S", C::FileSave},
    {"Ctrl+V", C::EditPaste},
    {"Shift+Ins", C::EditPaste},
    {"Ctrl+X", C::EditCut},
    {"Shift+Del", C::EditCut},
    {"Ctrl+Z", C::EditUndo},
    {"Alt+Backspace", C::EditUndo},
    // The Edit menu shows Ctrl+Y beside Redo; without this entry the key would do nothing.
    {"Ctrl+Y", C::EditRedo},
    // The Draw menu shows Ctrl+Alt+B beside Arch; the key does what the menu says.
    {"Ctrl+Alt+B", C::Arch},
    {"Del", C::EditDelete},
    {"F5", C::Simulate},
    {"F6", C::NextPane},
    {"Shift+F6", C::PreviousPane},
    {"Shift+Left", C::ImageLeft},
    {"Shift+Right", C::ImageRight},
    {"Shift+Up", C::ImageUp},
    {"Shift+Down", C::ImageDown},
    {"Shift+Home", C::ImageHome},
    {"Ctrl+Num+1", C::Line},
};

inline constexpr ToolbarButton standardToolbar[] = {
    {C::FileNew},
    {C::FileOpen},
    {C::FileSave},
    {C::FilePrint},
    {ToolbarSeparator},
    {C::EditDelete},
    {C::EditCut, EnglishOnly},
    {C::EditCopy},
    {C::EditPaste},
    {ToolbarSeparator},
    {C::EditUndo},
    {C::EditRedo},
    {ToolbarSeparator},
    {C::AppAbout},
};

inline constexpr ToolbarButton modifyToolbar[] = {
    {C::Move},         {C::Rotate},     {C::MirrorHorizontal}, {C::MirrorVertical},
    {C::MirrorCentre}, {C::Zero},       {C::NeedleRows},       {C::QuiltingPreview},
    {C::ShowGrid},     {C::SnapToGrid}, {C::Modify},
};

inline constexpr ToolbarButton viewToolbar[] = {
    {C::RectangleZoom}, {C::ZoomIn},    {C::ZoomOut},    {C::ShowAll}, {C::ViewDrag},  {C::OriginalSize},
    {ToolbarSeparator}, {C::ImageLeft}, {C::ImageRight}, {C::ImageUp}, {C::ImageDown}, {C::ImageHome},
};

// The fills come after the drawing tools.
inline constexpr ToolbarButton drawingToolbar[] = {
    {C::Select},        {C::Line},        {C::Step},   {C::CStep},       {C::Arc},
    {C::Arch},          {C::SLine},       {C::WLine},  {C::SCurve},      {C::WCurve},
    {ToolbarSeparator}, {C::CloseStitch}, {C::Tatami}, {C::CloseTatami}, {C::FillParameters},
};

inline constexpr ToolbarLabel toolbarLabels[] = {
    {C::Select, 2023},
    {C::Line, 2024},
    {C::Step, 2025},
    {C::CStep, 2026},
    {C::Arc, 2027},
    {C::Arch, 2028},
    {C::SLine, 2029},
    {C::WLine, 2030},
    {C::SCurve, 2031},
    {C::WCurve, 2032},
    {C::Move, 2033},
    {C::Rotate, 2034},
    {C::MirrorHorizontal, 2035},
    {C::MirrorVertical, 2036},
    {C::MirrorCentre, 2037},
    {C::Zero, 2038},
    {C::NeedleRows, 2039},
    {C::QuiltingPreview, 2040},
    {C::ShowGrid, 2041},
    {C::SnapToGrid, 2042},
    {C::Modify, 2043},
    // The fills have their own labels so that the drawing toolbar has no blank ones.
    {C::CloseStitch, 2048},
    {C::Tatami, 2049},
    {C::CloseTatami, 2050},
    {C::FillParameters, 2051},
};

} // namespace structure

inline constexpr MenuId AllMenus[] = {MenuId::NoDocument, MenuId::Document, MenuId::SelectionContext,
                                      MenuId::ImageContext};
inline constexpr ToolbarId AllToolbars[] = {ToolbarId::Standard, ToolbarId::Modify, ToolbarId::View,
                                            ToolbarId::Drawing};

// The entries of a menu in both arrangements; empty for an id no menu has.
constexpr std::span<const MenuEntry> menuStructure(MenuId menu) {
    switch (menu) {
    case MenuId::NoDocument: return structure::noDocumentMenu;
    case MenuId::Document: return structure::documentMenu;
    case MenuId::SelectionContext: return structure::selectionContextMenu;
    case MenuId::ImageContext: return structure::imageContextMenu;
    }
    return {};
}

// The buttons of a toolbar in both arrangements; empty for an id no toolbar has.
constexpr std::span<const ToolbarButton> toolbarStructure(ToolbarId toolbar) {
    switch (toolbar) {
    case ToolbarId::Standard: return structure::standardToolbar;
    case ToolbarId::Modify: return structure::modifyToolbar;
    case ToolbarId::View: return structure::viewToolbar;
    case ToolbarId::Drawing: return structure::drawingToolbar;
    }
    return {};
}

// The accelerator table, the same in every arrangement.
constexpr std::span<const AcceleratorEntry> acceleratorStructure() { return structure::accelerators; }

// The string id of the label under a labelled toolbar button, 0 when the command has none.
constexpr std::int32_t toolbarLabelStringId(CommandId command) {
    for (const ToolbarLabel& label : structure::toolbarLabels)
        if (label.command == command) return label.stringId;
    return 0;
}

} // namespace korva::rc
