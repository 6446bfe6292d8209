#pragma once
// The layout of a resource set as a language hands it over: every user-visible text of the
// program, by numeric string id, by menu-text key and by (dialog, control). A set holds texts
// only; the menus, toolbars and accelerators both languages share are one structure on the
// program's side (ResourceStructure.h) that names each text by its key. The built-in
// (Chinese) set is compiled into the program; the English set lives in the English module.
// Both sides include only header-only definitions, so the module links against nothing of
// the program's own. Plain data with C linkage-friendly types only.

#include <cstddef>
#include <cstdint>

namespace korva::rc {

// Raised whenever the layout of these structs or the numbering of the menu-text keys changes;
// a module of another version is refused. 2: menus, toolbars and accelerators left the sets,
// menu texts are keyed.
inline constexpr std::int32_t LayoutVersion = 2;

// The two arrangements of the shared structure: the built-in set's and the English one, which
// orders a few menu items differently and has one toolbar button more. A set names the one
// it is shown in; a structure entry marked for one arrangement appears only there.
enum class Arrangement : std::int32_t {
    Any = -1, // structure entries only: in every arrangement
    Builtin = 0,
    English = 1,
};

// A command's string carries its status-bar prompt and its tool tip, separated by a line break.
struct StringEntry {
    std::int32_t id;
    const char* text; // UTF-8
};

// The keys of the menu texts. Append new keys at the end: the numbers are part of the layout.
// Most keys are a command's item in the menu bar and carry the command's name; a text that
// differs between two menus for the same command has a key of its own.
enum class MenuText : std::int32_t {
    None = 0, // separators and ends of sub-menus
    // Menu bar titles and sub-menus
    FileMenu,
    EditMenu,
    ViewMenu,
    LanguageMenu,
    ToolbarMenu,
    ZoomViewMenu,
    DrawMenu,
    OptionsMenu,
    ModifyMenu,
    PatternZoomMenu, // English arrangement only
    WindowMenu,
    HelpMenu,
    // File
    FileNew,
    FileOpen,
    FileClose,
    FileSave,
    FileSaveAs,
    FilePrint,
    FilePrintPreview,
    FilePrintSetup,
    FilePageSetup,
    ImportBitmap,
    OpenJpgImage,
    RecentFiles,
    AppExit,
    // Edit
    EditUndo,
    EditRedo,
    EditDelete,
    EditCopy,
    EditPaste,
    EditSelectAll,
    // View
    LanguageEnglish,
    LanguageChinese,
    LanguageSpanish,
    ViewStandardBar,
    ViewDrawingBar,
    ViewZoomingBar,
    ViewModifyBar,
    ViewStatusBar,
    ViewRuler,
    QuiltingPreview,
    ZoomIn,
    ZoomOut,
    ViewDrag,
    FreeZoom,
    RectangleZoom,
    ShowAll,
    ViewFullScreen,
    Simulate,
    // Draw
    Line,
    SLine,
    WLine,
    Arc,
    SCurve,
    WCurve,
    Arch,
    Step,
    CStep,
    CloseStitch,
    Tatami,
    CloseTatami,
    FillParameters,
    // Options
    ShowGrid,
    NeedleRows,
    SystemColors,
    SnapToGrid,
    CurveParameters,
    RevisePoint,
    // Modify
    Move,
    Rotate,
    MirrorHorizontal,
    MirrorVertical,
    MirrorCentre,
    MirrorLine,
    PatternZoomIn,
    PatternZoomOut,
    PatternZoom,
    ReplaceLineType,
    ReplaceStepsWithLines, // built-in arrangement only
    // Window and Help
    WindowNew,
    WindowCascade,
    WindowTile,
    WindowArrange,
    AppAbout,
    // The menu while no pattern is open: its one toolbar item is named for the bars at large.
    NoDocumentToolbars,
    // The context menus name commands without mnemonics and shortcut hints.
    ContextCopy,
    ContextDelete,
    ContextPaste,
    ContextModify,
    ContextDrawMenu,
    ContextLine,
    ContextArc,
    ContextStep,
};

// One menu text; "\t" separates the shortcut hint, "&" marks the mnemonic.
struct MenuTextEntry {
    MenuText key;
    const char* text; // UTF-8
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
    Arrangement arrangement; // Builtin or English
    const StringEntry* strings;
    std::size_t stringCount;
    const MenuTextEntry* menuTexts;
    std::size_t menuTextCount;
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
