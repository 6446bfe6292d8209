// The English resource set. Same ids and structure as the built-in set, with three deliberate
// differences in the pattern-window menu: Options lists "System Colors" before "Stitch",
// Modify gathers the three scaling commands in a "Pattern zoom" sub-menu and has no
// "replace all steps" item; and the standard toolbar has Cut after Delete.

#include "resources/ResourceTable.h"

#include <iterator>

namespace korva::rc {

extern const DialogTextEntry englishDialogTexts[];
extern const std::size_t englishDialogTextCount;

// Used by the module's exports.
const ResourceSet& englishResources();
const char* englishString(std::int32_t id);

namespace {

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

constexpr MenuEntry menus[] = {
    // 128: the menu while no pattern is open.
    menuPopup(128, "File(&F)"),
    menuItem(128, 57600, "New(&N)\tCtrl+N"),
    menuItem(128, 57601, "Open(&O)...\tCtrl+O"),
    menuSeparator(128),
    menuItem(128, 57606, "Print Setup(&R)..."),
    menuSeparator(128),
    menuItem(128, 57616, "Recent Files"),
    menuSeparator(128),
    menuItem(128, 57665, "Exit(&X)"),
    menuEnd(128),
    menuPopup(128, "View(&V)"),
    menuItem(128, 59392, "Toolbar(&T)"),
    menuItem(128, 59393, "Status Bar(&S)"),
    menuEnd(128),
    menuPopup(128, "Help(&H)"),
    menuItem(128, 57664, "About KORVA(&A)..."),
    menuEnd(128),

    // 129: the menu of a pattern window.
    menuPopup(129, "File(&F)"),
    menuItem(129, 57600, "New(&N)\tCtrl+N"),
    menuItem(129, 57601, "Open(&O)...\tCtrl+O"),
    menuItem(129, 57602, "Close(&C)"),
    menuItem(129, 57603, "Save(&S)\tCtrl+S"),
    menuItem(129, 57604, "Save as..."),
    menuSeparator(129),
    menuItem(129, 57607, "Print(&P)...\tCtrl+P"),
    menuItem(129, 57609, "Print Preview(&V)"),
    menuItem(129, 57606, "Print Setup(&R)..."),
    menuItem(129, 32995, "Page Setup"),
    menuSeparator(129),
    menuItem(129, 32788, "Import Bitmap"),
    menuItem(129, 32789, "Open '.JPG' Image"),
    menuSeparator(129),
    menuItem(129, 57616, "Recent Files"),
    menuSeparator(129),
    menuItem(129, 57665, "Exit(&X)"),
    menuEnd(129),

    menuPopup(129, "Edit(&E)"),
    menuItem(129, 57643, "Undo(&U)\tCtrl+Z"),
    menuItem(129, 57644, "Redo(&R)\tCtrl+Y"),
    menuSeparator(129),
    menuItem(129, 32873, "Delete(&D)\tDel"),
    menuItem(129, 57634, "Copy(&C)\tCtrl+C"),
    menuItem(129, 57637, "Paste(&P)\tCtrl+V"),
    menuItem(129, 57642, "Select All(&A)\tCtrl+A"),
    menuEnd(129),

    menuPopup(129, "View(&V)"),
    menuPopup(129, "Language"),
    menuItem(129, 32970, "English"),
    menuItem(129, 32971, "Simplified Chinese-CN"),
    menuItem(129, 32994, "Spanish"),
    menuEnd(129),
    menuSeparator(129),
    menuPopup(129, "Toolbar"),
    menuItem(129, 59392, "Standard(&T)"),
    menuItem(129, 32786, "Drawing(&D)"),
    menuItem(129, 32889, "Zooming(&K)"),
    menuItem(129, 148, "Modifying(&M)"),
    menuEnd(129),
    menuItem(129, 59393, "Status Bar(&S)"),
    menuItem(129, 32946, "Ruler"),
    menuSeparator(129),
    menuItem(129, 32774, "Pattern Preview"),
    menuPopup(129, "Zoom View"),
    menuItem(129, 32864, "In\t+"),
    menuItem(129, 32865, "Out\t-"),
    menuItem(129, 32867, "Drag"),
    menuItem(129, 32866, "Random"),
    menuItem(129, 32863, "Rectangle"),
    menuItem(129, 32952, "Full"),
    menuEnd(129),
    menuItem(129, 32936, "Full Screen"),
    menuItem(129, 32939, "Simulate"),
    menuEnd(129),

    menuPopup(129, "Draw(&D)"),
    menuItem(129, 32771, "Line\tCtrl+1"),
    menuItem(129, 32784, "Undee Line"),
    menuItem(129, 32785, "Arciform Line"),
    menuSeparator(129),
    menuItem(129, 32782, "Arc\tCtrl+3"),
    menuItem(129, 32808, "Undee Arc"),
    menuItem(129, 32809, "Arciform Arc"),
    menuSeparator(129),
    menuItem(129, 32810, "Arch\tCtrl+Alt+B"),
    menuSeparator(129),
    menuItem(129, 32783, "Step\tCtrl+2"),
    menuItem(129, 32934, "Crosshead Step"),
    menuSeparator(129),
    menuItem(129, 32941, "Close Stitch"),
    menuItem(129, 32944, "Tatami"),
    menuItem(129, 32949, "Close Tatami"),
    menuItem(129, 32945, "Fill Parameters"),
    menuEnd(129),

    menuPopup(129, "Options(&O)"),
    menuItem(129, 32772, "Grid"),
    menuSeparator(129),
    menuItem(129, 32996, "System Colors"),
    menuItem(129, 32773, "Stitch"),
    menuSeparator(129),
    menuItem(129, 32820, "Snap to grid"),
    menuItem(129, 32892, "Set Curve Parameters"),
    menuItem(129, 32953, "Revise Point"),
    menuEnd(129),

    menuPopup(129, "Modify(&M)"),
    menuItem(129, 32775, "Move"),
    menuItem(129, 1, "Rotate"),
    menuSeparator(129),
    menuItem(129, 32835, "Mirror Horizontal"),
    menuItem(129, 32790, "Mirror Vertical"),
    menuItem(129, 32791, "Mirror Center"),
    menuItem(129, 32951, "Mirror Random"),
    menuSeparator(129),
    menuPopup(129, "Pattern zoom"),
    menuItem(129, 32924, "Zoom In"),
    menuItem(129, 32923, "Zoom out"),
    menuItem(129, 32925, "Random"),
    menuEnd(129),
    menuItem(129, 32967, "Replace"),
    menuEnd(129),

    menuPopup(129, "Window(&W)"),
    menuItem(129, 57648, "New Window(&N)"),
    menuItem(129, 57650, "Cascade(&C)"),
    menuItem(129, 57651, "Tile(&T)"),
    menuItem(129, 57649, "Arrange icons(&A)"),
    menuEnd(129),

    menuPopup(129, "Help(&H)"),
    menuItem(129, 57664, "About KORVA(&A)..."),
    menuEnd(129),

    // 131: context menu of a selection.
    menuItem(131, 57634, "Copy"),
    menuItem(131, 32873, "Delete"),
    menuItem(131, 57637, "Paste"),
    menuItem(131, 32881, "Modify"),

    // 203: context menu while a background image is shown.
    menuPopup(203, "Draw"),
    menuItem(203, 32771, "Line"),
    menuItem(203, 32782, "Arc"),
    menuItem(203, 32783, "Step"),
    menuItem(203, 32934, "Crosshead Step"),
    menuEnd(203),
    menuItem(203, 32873, "Delete"),
    menuItem(203, 32881, "Modify"),
    menuItem(203, 32820, "Snap to grid"),
};

constexpr AcceleratorEntry accelerators[] = {
    {128, "+", 32864},          {128, "-", 32865},          {128, "Ctrl+1", 32771},
    {128, "Ctrl+2", 32783},     {128, "Ctrl+3", 32782},     {128, "Ctrl+A", 57642},
    {128, "Ctrl+C", 57634},     {128, "Ctrl+Ins", 57634},   {128, "Ctrl+N", 57600},
    {128, "Ctrl+O", 57601},     {128, "Ctrl+P", 57607},     {128, "Ctrl+S", 57603},
    {128, "Ctrl+V", 57637},     {128, "Shift+Ins", 57637},  {128, "Ctrl+X", 57635},
    {128, "Shift+Del", 57635},  {128, "Ctrl+Z", 57643},     {128, "Alt+Backspace", 57643},
    {128, "Del", 32873},        {128, "F5", 32939},         {128, "F6", 57680},
    {128, "Shift+F6", 57681},   {128, "Shift+Left", 32998}, {128, "Shift+Right", 32999},
    {128, "Shift+Up", 33000},   {128, "Shift+Down", 33001}, {128, "Shift+Home", 33002},
    {128, "Ctrl+Num+1", 32771},
};

constexpr ToolbarEntry toolbars[] = {
    // 128: standard, with Cut after Delete
    {128, 57600},
    {128, 57601},
    {128, 57603},
    {128, 57607},
    {128, 0},
    {128, 32873},
    {128, 57635},
    {128, 57634},
    {128, 57637},
    {128, 0},
    {128, 57643},
    {128, 57644},
    {128, 0},
    {128, 57664},
    // 134: modify
    {134, 32775},
    {134, 1},
    {134, 32835},
    {134, 32790},
    {134, 32791},
    {134, 32927},
    {134, 32773},
    {134, 32774},
    {134, 32772},
    {134, 32820},
    {134, 32881},
    // 145: view
    {145, 32863},
    {145, 32864},
    {145, 32865},
    {145, 32952},
    {145, 32867},
    {145, 32933},
    {145, 0},
    {145, 32998},
    {145, 32999},
    {145, 33000},
    {145, 33001},
    {145, 33002},
    // 197: drawing, with the fills after the drawing tools
    {197, 32842},
    {197, 32771},
    {197, 32783},
    {197, 32934},
    {197, 32782},
    {197, 32810},
    {197, 32784},
    {197, 32785},
    {197, 32808},
    {197, 32809},
    {197, 0},
    {197, 32941},
    {197, 32944},
    {197, 32949},
    {197, 32945},
};

} // namespace

const ResourceSet& englishResources() {
    // Built on first use: the dialog texts' count lives in another file.
    static const ResourceSet set{LayoutVersion,           1,        "English",           strings,
                                 std::size(strings),      menus,    std::size(menus),    accelerators,
                                 std::size(accelerators), toolbars, std::size(toolbars), englishDialogTexts,
                                 englishDialogTextCount};
    return set;
}

const char* englishString(std::int32_t id) {
    for (const StringEntry& entry : strings)
        if (entry.id == id) return entry.text;
    return nullptr;
}

} // namespace korva::rc
