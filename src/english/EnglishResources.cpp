// The English resource set: texts only, by the same string ids, menu-text keys and dialog
// controls as the built-in set. Its menus and toolbars are the shared structure in the English
// arrangement (System Colors before Stitch, a "Pattern zoom" sub-menu, no "replace all steps"
// item, Cut on the standard toolbar), which the program holds; the module names it only.

#include "resources/ResourceTable.h"

#include <iterator>

namespace korva::rc {

// A const object at namespace scope has internal linkage unless it is declared extern. The dialog
// table file declares it extern before defining it, so this declaration binds to that array rather
// than making a new one. The table is unsized here, so its length is known only through the count
// below.
extern const DialogTextEntry englishDialogTexts[];
// The count is sizeof over the other file's array, which is a constant expression there. Adding or
// removing a dialog entry in that file needs no change here.
extern const std::size_t englishDialogTextCount;

// Used by the module's exports.
const ResourceSet& englishResources();
// The export file declares this same function in the same namespace. The two signatures must match
// for LoadRC to link to the definition below.
const char* englishString(std::int32_t id);

namespace {

// Lives in the anonymous namespace, so the only ways to reach it are the ResourceSet built below
// and englishString. Ids are not sorted and lookups scan the whole table, so an entry may go
// anywhere. A repeated id would hide every later entry with that id from englishString. Texts
// holding %1 or %2 have places for values, and an edited text should keep the same markers.
constexpr StringEntry strings[] = {
    // Main window title and the document type (extension .qui, shell type My.Document).
    {128, "KORVA"},
    {57344, "KORVA"},
    {129, "\nMy\nMy\n.qui\n.qui\nMy.Document\nMy Document"},
    {242, "\nMy\nMy\n.qui\n.qui\nMy.Document\nMy Document"},
    {250, "\nMy\nMy\n.qui\n.qui\nMy.Document\nMy Document"},

    // Idle prompt and keyboard indicators of the status bar.
    {57345, "Ready"},
    {59136, "EXT"},
    {59137, "CAPS"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59140, "OVR"},
    {59141, "REC"},

    // Publish bar: tips of the combo boxes.
    {1117, "Select the type of the machine"},
    {1119, "Select the system of the grid"},
    {1120, "Select the format of the pattern"},
    {1121, "Select the precision of the pattern"},
    {1122, "Select the precision of the grid"},

    // Bar titles and status-bar panes.
    {2001, "Standard Toolbar"},
    {2002, "Keyboard"},
    {2003, "Input X,Y coordinate"},
    {2004, "x=10,y=10"},
    {2005, "Angle"},
    {2006, "0°"},
    {2007, "Drawing Toolbar"},
    {2008, "Modifying Toolbar"},
    {2009, "Zooming Toolbar"},
    {2010, "Publish Toolbar"},

    // Prompts of the drawing tools.
    {2011, "First Point"},
    {2012, "Second Point"},
    {2013, "Third Point"},
    {2014, "Aim Point"},
    {2015, "Unable open this file,nonsupport this format!"},

    // Items of the publish-bar combo boxes.
    {2016, "Single-head"},
    {2017, "Multi-needle"},
    {2047, "Rotating_head Single"},
    {2018, "QUI"},
    {2019, "0.1"},
    {2022, "0.04"},
    {2020, "English"},
    {2021, "Metric"},

    // Labels under the drawing and modify toolbar buttons.
    {2023, "Select"},
    {2024, "Line"},
    {2025, "Step"},
    {2026, "C-Step"},
    {2027, "Arc"},
    {2028, "Arch"},
    {2029, "S-Line"},
    {2030, "W-Line"},
    {2031, "S-Curve"},
    {2032, "W-Curve"},
    {2033, "Move"},
    {2034, "Rotate"},
    {2035, "H-Mirror"},
    {2036, "V-Mirror"},
    {2037, "C-Mirror"},
    {2038, "Zero"},
    {2039, "Stitch"},
    {2040, "Preview"},
    {2041, "Grid"},
    {2042, "SnapToGrid"},
    {2043, "Modify"},
    {2048, "CloseStitch"},
    {2049, "Tatami"},
    {2050, "CloseTatami"},
    {2051, "FillPara"},

    // Asked before a modified pattern is discarded.
    {2052, "The pattern has been modified. Save it?"},

    // Questions of the colour settings dialog.
    {2044, "Confirm to load default para?"},
    {2045, "Confirm to recover system default para?"},
    {2046, "Confirm to set the para as default?"},

    // The program's own messages, prompts and labels (MessageStrings.h).
    {2100, "Path end moved to the start column: %1 -> %2"},
    {2101, "Line to the start column appended: %1 -> %2"},
    {2102, "Not imported: %1"},
    {2103, "Drag the elements to their place"},
    {2104, "The file was not saved.\n%1"},
    {2105, "All files (*.*)"},
    {2106, "The file cannot be opened."},
    {2107, "The file is damaged and cannot be opened."},
    {2108, "This file type is not supported: %1\nPattern files are .qui, .pmd, .dxf, .svg, .dst or .koo, written all in lower or all in upper case."},
    {2109, "This file type cannot be saved: %1\nSave the pattern as .qui, .pmd, .dxf, .svg or .nc, written all in lower or all in upper case."},
    {2110, "(no extension)"},
    {2111, "Cannot open the DXF file!"},
    {2112, "Cannot open the koo file!"},
    {2113, "The close-stitch spacing is wider than 9 mm"},
    {2114, "Please enter an integer between %1 and %2."},
    {2115, "Please enter a number between %1 and %2."},
    {2116, "&Yes"},
    {2117, "&No"},
    {2118, "Cancel"},
    {2119, "OK"},
    {2120, "Opening %1..."},
    {2121, "%1"},

    {32787, "Load Image"},

    // Commands: status-bar prompt, line break, tool tip.
    // File
    {57600, "Create a new pattern\nNew"},
    {57601, "Open an existing pattern file\nOpen"},
    {57602, "Close the active pattern\nClose"},
    {57603, "Save the active pattern\nSave"},
    {57604, "Save the active pattern with a new name or format\nSave As"},
    {57607, "Print the active pattern\nPrint"},
    {57609, "Display the printed page\nPrint Preview"},
    {57606, "Change the printer and printing options\nPrint Setup"},
    {32995, "Changes the print page settings\nPage Setup"},
    {32788, "Imports a bitmap\nImport Bitmap"},
    {32789, "Open '.JPG' Image\nOpen JPG Image"},
    {57616, "Open this pattern file"},
    {57617, "Open this pattern file"},
    {57618, "Open this pattern file"},
    {57619, "Open this pattern file"},
    {57665, "Quit the program; prompts to save patterns\nExit"},
    // Edit
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the last undone action\nRedo"},
    {32873, "Delete the selected elements for good\nDelete"},
    {57634, "Copy the selected elements\nCopy"},
    {57635, "Cut the selected elements\nCut"},
    {57637, "Paste the copied elements at the end of the path\nPaste"},
    {57642, "Select all elements\nSelect All"},
    // View
    {32970, "English"},
    {32971, "Simplified Chinese"},
    {32994, "Spanish"},
    {59392, "Show or hide the standard toolbar\nToggle Standard Toolbar"},
    {32786, "Show or hide the drawing toolbar\nToggle Drawing Toolbar"},
    {32889, "Show or hide the zooming toolbar\nToggle Zooming Toolbar"},
    {148, "Show or hide the modifying toolbar\nToggle Modifying Toolbar"},
    {59393, "Show or hide the status bar\nToggle Status Bar"},
    {32946, "Show or hide the ruler\nRuler"},
    {32774, "Disply the view of the pattern\nPattern Preview"},
    {32864, "Zoom the view in\nZoom In"},
    {32865, "Zoom the view out\nZoom Out"},
    {32867, "Drag the view\nDrag"},
    {32866, "Zoom the view by the factors you enter\nRandom Zoom"},
    {32863, "Zoom in on a rectangle\nRectangle Zoom"},
    {32952, "Show the whole pattern\nFull"},
    {32933, "View with original dimension\nOriginal Size"},
    {32936, "Show the view on the whole screen; Esc returns\nFull Screen"},
    {32939, "Simulate\nSimulate"},
    {32998, "Move the picture 1 step left\nPicture Left"},
    {32999, "Move the picture 1 step right\nPicture Right"},
    {33000, "Move the picture 1 step up\nPicture Up"},
    {33001, "Move the picture 1 step down\nPicture Down"},
    {33002, "Move image to the zero position\nPicture Home"},
    // Draw
    {32842, "Select Element\nSelect"},
    {32771, "Draw a straight line\nLine"},
    {32784, "Draw a wave along a line\nUndee Line"},
    {32785, "Draw a row of arches along a line\nArciform Line"},
    {32782, "Draw an arc through three points\nArc"},
    {32808, "Draw a wave along an arc\nUndee Arc"},
    {32809, "Draw a row of arches along an arc\nArciform Arc"},
    {32810, "Draw an arch\nArch"},
    {32783, "Draw a step, a needle move without sewing\nStep"},
    {32934, "Draw a crosshead step\nCrosshead Step"},
    {32941, "Fill between the next two boundaries with close stitches\nClose Stitch"},
    {32944, "Fill between the next two boundaries with tatami stitches\nTatami"},
    {32949, "Fill between the next two boundaries with close tatami stitches\nClose Tatami"},
    {32945, "Set the density and stitch step of the fills\nFill Parameters"},
    // Options
    {32772, "Display the grid\nGrid"},
    {32773, "Choose row-needle\nStitch"},
    {32996, "System Colors\nSet System Colors"},
    {32820, "Snaps to grid\nSnap to grid"},
    {32892, "Set parameters of undee and arciform curves\nSet Curve Parameters"},
    {32953, "Revise finish-quilting point of a finished pattern \nRevise Point"},
    // Modify. 32967 and 33015 are shown whole in the status bar: "/n" is not a line break.
    {32775, "Move the pattern\nMove"},
    {1, "Rotate the pattern\nRotate"},
    {32835, "Mirror the pattern Horizontally\nMirror Horizontal"},
    {32790, "Mirror the pattern Vertically\nMirror Vertical"},
    {32791, "Mirror the pattern about Center\nMirror Center"},
    {32951, "Mirror the pattern Random\nMirror Random"},
    {32927, "Move the pattern to the zero position\nZero"},
    {32924, "Zoom In\nZoom In"},
    {32923, "Zoom out\nZoom out"},
    {32925, "Random zoom by setting parameters\nRandom"},
    {32967, "Replace the pattern/nReplace"},
    {33015, "Replace every step of the selected elements with a line/nReplace all selected steps"},
    {32881, "Modify the vertices of the selected elements\nModify"},
    // Window and Help
    {57648, "Open another window for the active pattern\nNew Window"},
    {57650, "Arrange the windows so that they overlap\nCascade Windows"},
    {57651, "Arrange the windows side by side\nTile Windows"},
    {57649, "Arrange icons at the bottom of the window\nArrange Icons"},
    {57680, "Switch to the next window pane\nNext Pane"},
    {57681, "Switch back to the previous window pane\nPrevious Pane"},
    {57664, "Displays the program information and copyright\nAbout"},
};

// Keyed by the MenuText enum instead of numbers, so an entry names the item directly. The order
// follows the menus for reading only. Each key appears once here, and the menu structure itself is
// not in this table.
constexpr MenuTextEntry menuTexts[] = {
    // Menu bar titles and sub-menus
    {MenuText::FileMenu, "File(&F)"},
    {MenuText::EditMenu, "Edit(&E)"},
    {MenuText::ViewMenu, "View(&V)"},
    {MenuText::LanguageMenu, "Language"},
    {MenuText::ToolbarMenu, "Toolbar"},
    {MenuText::ZoomViewMenu, "Zoom View"},
    {MenuText::DrawMenu, "Draw(&D)"},
    {MenuText::OptionsMenu, "Options(&O)"},
    {MenuText::ModifyMenu, "Modify(&M)"},
    {MenuText::PatternZoomMenu, "Pattern zoom"},
    {MenuText::WindowMenu, "Window(&W)"},
    {MenuText::HelpMenu, "Help(&H)"},
    // File
    {MenuText::FileNew, "New(&N)\tCtrl+N"},
    {MenuText::FileOpen, "Open(&O)...\tCtrl+O"},
    {MenuText::FileClose, "Close(&C)"},
    {MenuText::FileSave, "Save(&S)\tCtrl+S"},
    {MenuText::FileSaveAs, "Save as..."},
    {MenuText::FilePrint, "Print(&P)...\tCtrl+P"},
    {MenuText::FilePrintPreview, "Print Preview(&V)"},
    {MenuText::FilePrintSetup, "Print Setup(&R)..."},
    {MenuText::FilePageSetup, "Page Setup"},
    {MenuText::ImportBitmap, "Import Bitmap"},
    {MenuText::OpenJpgImage, "Open '.JPG' Image"},
    {MenuText::RecentFiles, "Recent Files"},
    {MenuText::AppExit, "Exit(&X)"},
    // Edit
    {MenuText::EditUndo, "Undo(&U)\tCtrl+Z"},
    {MenuText::EditRedo, "Redo(&R)\tCtrl+Y"},
    {MenuText::EditDelete, "Delete(&D)\tDel"},
    {MenuText::EditCopy, "Copy(&C)\tCtrl+C"},
    {MenuText::EditPaste, "Paste(&P)\tCtrl+V"},
    {MenuText::EditSelectAll, "Select All(&A)\tCtrl+A"},
    // View
    {MenuText::LanguageEnglish, "English"},
    {MenuText::LanguageChinese, "Simplified Chinese-CN"},
    {MenuText::LanguageSpanish, "Spanish"},
    {MenuText::ViewStandardBar, "Standard(&T)"},
    {MenuText::ViewDrawingBar, "Drawing(&D)"},
    {MenuText::ViewZoomingBar, "Zooming(&K)"},
    {MenuText::ViewModifyBar, "Modifying(&M)"},
    {MenuText::ViewStatusBar, "Status Bar(&S)"},
    {MenuText::ViewRuler, "Ruler"},
    {MenuText::QuiltingPreview, "Pattern Preview"},
    {MenuText::ZoomIn, "In\t+"},
    {MenuText::ZoomOut, "Out\t-"},
    {MenuText::ViewDrag, "Drag"},
    {MenuText::FreeZoom, "Random"},
    {MenuText::RectangleZoom, "Rectangle"},
    {MenuText::ShowAll, "Full"},
    {MenuText::ViewFullScreen, "Full Screen"},
    {MenuText::Simulate, "Simulate"},
    // Draw
    {MenuText::Line, "Line\tCtrl+1"},
    {MenuText::SLine, "Undee Line"},
    {MenuText::WLine, "Arciform Line"},
    {MenuText::Arc, "Arc\tCtrl+3"},
    {MenuText::SCurve, "Undee Arc"},
    {MenuText::WCurve, "Arciform Arc"},
    {MenuText::Arch, "Arch\tCtrl+Alt+B"},
    {MenuText::Step, "Step\tCtrl+2"},
    {MenuText::CStep, "Crosshead Step"},
    {MenuText::CloseStitch, "Close Stitch"},
    {MenuText::Tatami, "Tatami"},
    {MenuText::CloseTatami, "Close Tatami"},
    {MenuText::FillParameters, "Fill Parameters"},
    // Options
    {MenuText::ShowGrid, "Grid"},
    {MenuText::NeedleRows, "Stitch"},
    {MenuText::SystemColors, "System Colors"},
    {MenuText::SnapToGrid, "Snap to grid"},
    {MenuText::CurveParameters, "Set Curve Parameters"},
    {MenuText::RevisePoint, "Revise Point"},
    // Modify
    {MenuText::Move, "Move"},
    {MenuText::Rotate, "Rotate"},
    {MenuText::MirrorHorizontal, "Mirror Horizontal"},
    {MenuText::MirrorVertical, "Mirror Vertical"},
    {MenuText::MirrorCentre, "Mirror Center"},
    {MenuText::MirrorLine, "Mirror Random"},
    {MenuText::PatternZoomIn, "Zoom In"},
    {MenuText::PatternZoomOut, "Zoom out"},
    {MenuText::PatternZoom, "Random"},
    {MenuText::ReplaceLineType, "Replace"},
    // Window and Help
    {MenuText::WindowNew, "New Window(&N)"},
    {MenuText::WindowCascade, "Cascade(&C)"},
    {MenuText::WindowTile, "Tile(&T)"},
    {MenuText::WindowArrange, "Arrange icons(&A)"},
    {MenuText::AppAbout, "About KORVA(&A)..."},
    // The menu while no pattern is open
    {MenuText::NoDocumentToolbars, "Toolbar(&T)"},
    // Context menus
    {MenuText::ContextCopy, "Copy"},
    {MenuText::ContextDelete, "Delete"},
    {MenuText::ContextPaste, "Paste"},
    {MenuText::ContextModify, "Modify"},
    {MenuText::ContextDrawMenu, "Draw"},
    {MenuText::ContextLine, "Line"},
    {MenuText::ContextArc, "Arc"},
    {MenuText::ContextStep, "Step"},
};

} // namespace

// The function-local static is built on the first call and only once; C++ makes that first
// construction thread-safe. Its members point at this file's arrays and the dialog table, all of
// which have static storage. So the pointer korvaResourceTable hands out stays valid for as long
// as the module is loaded. std::size takes the counts from the array types, so they follow any
// entry added above without edits.
const ResourceSet& englishResources() {
    // Built on first use: the dialog texts' count lives in another file.
    static const ResourceSet set{LayoutVersion,       1,
                                 "English",
                                 Arrangement::English,
                                 strings,
                                 std::size(strings),
                                 menuTexts,
                                 std::size(menuTexts),
                                 englishDialogTexts,
                                 englishDialogTextCount};
    // Returns a reference to the static, and the export takes its address. Callers must not free
    // it.
    return set;
}

// Finds a string by a linear scan over `strings`. For example, id 2002 stops at the "Keyboard"
// entry and returns a pointer into the table. An id that no entry has runs through the whole table
// and returns null. LoadRC asks this way for 32787 and turns a null result into "".
const char* englishString(std::int32_t id) {
    // Scans in table order and returns at the first match. With a duplicated id, the earlier entry
    // always wins. The cost grows with the table's length on every call, because nothing is
    // indexed.
    for (const StringEntry& entry : strings)
        if (entry.id == id) return entry.text;
    // Null rather than an empty text, so a caller can tell an id the set lacks from a text that is
    // really empty.
    return nullptr;
}

} // namespace korva::rc
