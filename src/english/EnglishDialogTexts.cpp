// Texts of the dialog controls in the English resource set. The module includes nothing of the
// program but the table layout, so the ids are written as numbers here; the names they stand
// for are in the program's dialog id header, and the resource tests hold both sets to the
// same (dialog, control) pairs. Control 0 is the caption; negative ids are the unnamed statics
// and group boxes; spacing inside a text is part of the text.

#include "resources/ResourceTable.h"

#include <cstddef>

namespace korva::rc {

extern const DialogTextEntry englishDialogTexts[];
extern const std::size_t englishDialogTextCount;

const DialogTextEntry englishDialogTexts[] = {
    // 100 About box; 1158 is replaced by the program's version when the box opens.
    {100, 0, "About KORVA"},
    {100, -1, " KORVA "},
    {100, 1158, "Build:20080705"},
    {100, -2, "Copyright (C) KORVA. All rights reserved."},
    {100, -3, "Warning: this program is protected by copyright law and international treaties."},
    {100, -4,
     "Unauthorised reproduction or distribution of this program, or of any part of it, will be prosecuted."},
    {100, 1, "OK"},

    // 200, 246, 128 publish bars: machine, format, precision, grid system, grid precision labels.
    {200, -1, "MACHINE"},
    {200, -2, "FORMAT"},
    {200, -3, "PRECISION"},
    {200, -4, "SYSTEM"},
    {200, -5, "GRID"},
    {246, -1, "MACHINE"},
    {246, -2, "FORMAT"},
    {246, -3, "PRECISION"},
    {246, -4, "SYSTEM"},
    {246, -5, "GRID"},
    {128, -1, "MACHINE"},
    {128, -2, "FORMAT"},
    {128, -3, "PRECISION"},
    {128, -4, "SYSTEM"},

    // 141 pattern size: width and height labels, keep aspect, OK, Default, Cancel.
    {141, 0, "Set Pattern Size"},
    {141, -1, "X  zooming"},
    {141, -2, "Y  zooming"},
    {141, 1152, "In Scale"},
    {141, 1, "OK"},
    {141, 1066, "Default"},
    {141, 2, "Cancel"},

    // 143 free zoom.
    {143, 0, "Zoom Random"},
    {143, -1, "X  zooming"},
    {143, -2, "Y  zooming"},
    {143, 1, "OK"},
    {143, 1066, "Default"},
    {143, 2, "Cancel"},

    // 147 wave and arch curve parameters: direction radios, direction group, chord and height labels.
    {147, 0, "Set parameters of undee ... and Arciform ..."},
    {147, 1069, "Positive Arc"},
    {147, 1062, "Inverse Arc"},
    {147, -1, "Direction of Arc"},
    {147, -2, "Chord"},
    {147, -3, "High-Arch"},
    {147, 1, "OK"},
    {147, 2, "Cancel"},

    // 157 needle rows: seven field labels, four notes, and the spacing label this set repeats
    // above the spacing note (-12, the one static the built-in set does not have).
    {157, 0, "Choose row-needle"},
    {157, -1, "Frontal Row"},
    {157, -2, "Middle Row"},
    {157, -3, "Back Row"},
    {157, -4, "Frontal-Middle Row Distance"},
    {157, -5, "Middle-Back Row Distance"},
    {157, -6, "Left-Left Needle Distance"},
    {157, -7, "Left-Right Needle Distance"},
    {157, -8, "English : 2inch-5inch, Metric : 50mm-300mm"},
    {157, -12, "Left-Left Needle Distance"},
    {157, -9, "English: 1inch; Metric: 0-200mm"},
    {157, -10, "Left-Right Needle Distance: 0.25inch"},
    {157, -11, "NOTE: 0--No needle , L--Left needle , R--Right needle, X--Left needle and right needle."},
    {157, 1, "OK"},
    {157, 2, "Cancel"},

    // 185, 202 preview panes.
    {185, 0, "Pattern Preview"},
    {202, 0, "Preview"},

    // 196 pattern parameters asked before opening a file; 254 the grid-system-only variant.
    {196, 0, "Parameters Of Pattern"},
    {196, -1, "MACHINE"},
    {196, 1100, "Multi-needle"},
    {196, 1102, "Single-head"},
    {196, 1103, "Rotating_head Single"},
    {196, -2, "SYSTEM"},
    {196, 1099, "English"},
    {196, 1101, "Metric"},
    {196, 1, "OK"},
    {254, 0, "Parameters Of Pattern"},
    {254, -1, "SYSTEM"},
    {254, 1099, "English"},
    {254, 1101, "Metric"},
    {254, 1, "OK"},

    // 199 mirror: OK keeps the original elements.
    {199, 0, "Mirror"},
    {199, -1, "Keep the original elements?"},
    {199, 1, "OK"},
    {199, 2, "Cancel"},

    // 216 close-stitch and tatami fill parameters: two labels, two range notes.
    {216, 0, "Close Stitch and Tatami Parameters"},
    {216, -1, "Enter Density:"},
    {216, -2, "Enter Stitch Step:"},
    {216, -3, "Density range: 1-64 (unit: 1/64 inch)"},
    {216, -4, "Stitch step range: 2.0-6.0"},
    {216, 1, "OK"},
    {216, 2, "Cancel"},

    // 245 quilting simulation: Start, End, speed group, Close.
    {245, 0, "SIMULATION"},
    {245, 1146, "Start"},
    {245, 1147, "End"},
    {245, -1, "Speed"},
    {245, 2, "Close"},

    // 261 replace line type: no caption; group, Line, Step, Arc, C-Step.
    {261, -1, "Replace "},
    {261, 1154, "Line"},
    {261, 1156, "Step"},
    {261, 1157, "Arc"},
    {261, 1155, "C_Step"},
    {261, 1, "OK"},

    // 264 coordinate width of a saved pattern: group, small, big.
    {264, 0, "Data Width"},
    {264, -1, "Coordinate Data Width"},
    {264, 1180, "Small data (2-byte coordinates)"},
    {264, 1181, "Big data (4-byte coordinates)"},
    {264, 1, "OK"},
    {264, 2, "Cancel"},

    // 287 page setup: labels of name, brand 1, brand 2, telephone, fax, e-mail, web.
    {287, 0, "Page Setup"},
    {287, -1, "Company Name:"},
    {287, -2, "Company Brand1:"},
    {287, -3, "Company Brand2:"},
    {287, -4, "Company Tel:"},
    {287, -5, "Company Fax:"},
    {287, -6, "Company Email:"},
    {287, -7, "Company Web:"},
    {287, 1, "OK"},
    {287, 2, "Cancel"},

    // 289 display colours: thread group with line, arc, step labels; fabric group with the
    // background label; grid group with main and sub line labels; then the command buttons.
    {289, 0, "System Color Settings"},
    {289, 1160, "Thread Colors"},
    {289, 1165, "Line"},
    {289, 1166, "Arc"},
    {289, 1167, "Step"},
    {289, 1177, "Fabric Color"},
    {289, 1163, "Background"},
    {289, 1161, "Grid Line Colors"},
    {289, 1170, "Main Lines"},
    {289, 1172, "Sub Lines"},
    {289, 1176, "Load Default"},
    {289, 1175, "Set Default"},
    {289, 1178, "Recover Sys Para"},
    {289, 1174, "Apply"},
    {289, 1, "OK"},
    {289, 2, "Cancel"},
};

const std::size_t englishDialogTextCount = sizeof(englishDialogTexts) / sizeof(englishDialogTexts[0]);

} // namespace korva::rc
