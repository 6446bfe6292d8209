#pragma once
// The one catalogue of commands. Menus, toolbars, accelerators, the handlers of the pattern
// window and the frames, the toolbar images and the tests all name a command by this type.
// The numbers are the ids the resource sets of both languages carry and that a language
// module is addressed by; they never change. Header-only, so the English module can use it
// without linking anything of the program's.

#include <cstdint>

namespace korva {

enum class CommandId : std::int32_t {
    // File
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrintSetup = 57606,
    FilePrint = 57607,
    FilePrintPreview = 57609,
    FilePageSetup = 32995,
    ImportBitmap = 32788,
    OpenJpgImage = 32789,
    // The recent-file list; the first one is the menu's placeholder while the list is empty.
    RecentFile1 = 57616,
    RecentFile2 = 57617,
    RecentFile3 = 57618,
    RecentFile4 = 57619,
    AppExit = 57665,

    // Edit
    EditUndo = 57643,
    EditRedo = 57644,
    EditDelete = 32873,
    EditCopy = 57634,
    EditCut = 57635,
    EditPaste = 57637,
    EditSelectAll = 57642,

    // View
    LanguageEnglish = 32970,
    LanguageChinese = 32971,
    LanguageSpanish = 32994,
    ViewStandardBar = 59392,
    ViewDrawingBar = 32786,
    ViewZoomingBar = 32889,
    ViewModifyBar = 148,
    ViewStatusBar = 59393,
    ViewRuler = 32946,
    QuiltingPreview = 32774,
    ZoomIn = 32864,
    ZoomOut = 32865,
    ViewDrag = 32867,
    FreeZoom = 32866,
    RectangleZoom = 32863,
    ShowAll = 32952,
    OriginalSize = 32933,
    ViewFullScreen = 32936,
    Simulate = 32939,
    // The background image, one grid step at a time, and back to its start position.
    ImageLeft = 32998,
    ImageRight = 32999,
    ImageUp = 33000,
    ImageDown = 33001,
    ImageHome = 33002,

    // Draw: the tools and the fills
    Select = 32842,
    Line = 32771,
    SLine = 32784, // wave along a line
    WLine = 32785, // arches along a line
    Arc = 32782,
    SCurve = 32808, // wave along an arc
    WCurve = 32809, // arches along an arc
    Arch = 32810,
    Step = 32783,
    CStep = 32934, // crosshead step
    CloseStitch = 32941,
    Tatami = 32944,
    CloseTatami = 32949,
    FillParameters = 32945,

    // Options
    ShowGrid = 32772,
    NeedleRows = 32773,
    SystemColors = 32996,
    SnapToGrid = 32820,
    CurveParameters = 32892,
    RevisePoint = 32953,

    // Modify
    Move = 32775,
    Rotate = 1,
    MirrorHorizontal = 32835,
    MirrorVertical = 32790,
    MirrorCentre = 32791,
    MirrorLine = 32951,
    Zero = 32927,
    PatternZoomIn = 32924,
    PatternZoomOut = 32923,
    PatternZoom = 32925,
    ReplaceLineType = 32967,
    ReplaceStepsWithLines = 33015,
    Modify = 32881,

    // Window and Help
    WindowNew = 57648,
    WindowCascade = 57650,
    WindowTile = 57651,
    WindowArrange = 57649,
    NextPane = 57680,
    PreviousPane = 57681,
    AppAbout = 57664,
};

// The number of a command, for the tables and routes that still speak in plain ids.
constexpr std::int32_t toInt(CommandId id) { return static_cast<std::int32_t>(id); }

// The command a plain id stands for; ids outside the catalogue stay representable and simply
// match no enumerator.
constexpr CommandId toCommandId(std::int32_t id) { return static_cast<CommandId>(id); }

} // namespace korva
