#pragma once
// Numeric ids of the dialogs and of the controls inside them. Both resource sets key the
// control texts by (dialog id, control id), and the dialog classes address their controls by
// the same numbers, so the dialogs use these names and never bare numbers.
//
// Conventions shared by every dialog:
// - control 0 is the caption; 1 and 2 are the accept and dismiss buttons (OK / Cancel, also
//   "Yes" / "No" in the mirror question and "Close" in the simulation);
// - statics and group boxes that have no id of their own get negative ids -1, -2, ... in the
//   order they appear in the dialog. An unnamed static that only one language carries takes
//   the next free number after the shared ones, so that a given negative id means the same
//   text in both languages.
// Controls listed without a text (edits, bitmap buttons, picture frames) are here because the
// dialogs exchange their data by these ids.

namespace korva::dlg {

// Shared by all dialogs.
inline constexpr int Caption = 0;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;

// About box.
inline constexpr int About = 100;
inline constexpr int AboutIcon = 1157;
inline constexpr int AboutVersion = 1158;
inline constexpr int AboutTitle = -1;
inline constexpr int AboutRights = -2;
inline constexpr int AboutWarning1 = -3;
inline constexpr int AboutWarning2 = -4;

// Publish bar templates: every machine type, multi-needle only, one fixed single-needle machine
// (the last has no grid-precision combo and its machine combo is disabled).
inline constexpr int PublishBarAllMachines = 200;
inline constexpr int PublishBarMultiNeedle = 246;
inline constexpr int PublishBarFixedMachine = 128;
inline constexpr int PublishMachine = 1117;
inline constexpr int PublishFormat = 1120;
inline constexpr int PublishPrecision = 1121;
inline constexpr int PublishGridSystem = 1119;
inline constexpr int PublishGridPrecision = 1122;
inline constexpr int PublishMachineLabel = -1;
inline constexpr int PublishFormatLabel = -2;
inline constexpr int PublishPrecisionLabel = -3;
inline constexpr int PublishGridSystemLabel = -4;
inline constexpr int PublishGridPrecisionLabel = -5;

// Pattern scaling to a width and height.
inline constexpr int PatternSize = 141;
inline constexpr int PatternSizeWidth = 1097;
inline constexpr int PatternSizeHeight = 1098;
inline constexpr int PatternSizeKeepAspect = 1152;
inline constexpr int PatternSizeDefault = 1066;
inline constexpr int PatternSizeWidthLabel = -1;
inline constexpr int PatternSizeHeightLabel = -2;

// Free view zoom factors.
inline constexpr int FreeZoom = 143;
inline constexpr int FreeZoomX = 1068;
inline constexpr int FreeZoomY = 1049;
inline constexpr int FreeZoomDefault = 1066;
inline constexpr int FreeZoomXLabel = -1;
inline constexpr int FreeZoomYLabel = -2;

// Wave and arch curve parameters.
inline constexpr int CurveParameters = 147;
inline constexpr int CurveClockwise = 1069;
inline constexpr int CurveCounterClockwise = 1062;
inline constexpr int CurveChord = 1049;
inline constexpr int CurveHeight = 1044;
inline constexpr int CurveDirectionGroup = -1;
inline constexpr int CurveChordLabel = -2;
inline constexpr int CurveHeightLabel = -3;

// Needle rows of a multi-needle machine.
inline constexpr int NeedleRow = 157;
inline constexpr int NeedleFrontRow = 1052;
inline constexpr int NeedleMiddleRow = 1050;
inline constexpr int NeedleBackRow = 1051;
inline constexpr int NeedleFrontMiddleDistance = 1079;
inline constexpr int NeedleMiddleBackDistance = 1080;
inline constexpr int NeedleSpacing = 1081;
inline constexpr int NeedleLeftRightDistance = 1082;
inline constexpr int NeedleFrontRowLabel = -1;
inline constexpr int NeedleMiddleRowLabel = -2;
inline constexpr int NeedleBackRowLabel = -3;
inline constexpr int NeedleFrontMiddleDistanceLabel = -4;
inline constexpr int NeedleMiddleBackDistanceLabel = -5;
inline constexpr int NeedleSpacingLabel = -6;
inline constexpr int NeedleLeftRightDistanceLabel = -7;
inline constexpr int NeedleRowDistanceNote = -8;
inline constexpr int NeedleSpacingNote = -9;
inline constexpr int NeedleLeftRightNote = -10;
inline constexpr int NeedleCodesNote = -11;
// English only: the spacing label repeated above the spacing note.
inline constexpr int NeedleSpacingNoteLabel = -12;

// Preview panes that no command opens; they carry a caption only.
inline constexpr int PreviewPane = 185;
inline constexpr int PreviewPaneAlternate = 202;

// Machine type and grid system asked before opening a file. The second template serves the
// builds for a single machine type and has the grid-system group only.
inline constexpr int PatternParameters = 196;
inline constexpr int PatternParametersGridOnly = 254;
inline constexpr int MachineMultiNeedle = 1100;
inline constexpr int MachineSingleHead = 1102;
inline constexpr int MachineRotatingHead = 1103;
inline constexpr int GridEnglish = 1099;
inline constexpr int GridMetric = 1101;
inline constexpr int PatternParametersMachineGroup = -1;
inline constexpr int PatternParametersSystemGroup = -2;
inline constexpr int PatternParametersGridOnlySystemGroup = -1;

// Mirror: keep the original elements (1) or mirror in place (2).
inline constexpr int Mirror = 199;
inline constexpr int MirrorQuestion = -1;

// Close-stitch and tatami fill parameters.
inline constexpr int FillParameters = 216;
inline constexpr int FillDensity = 1140;
inline constexpr int FillStitchStep = 1141;
inline constexpr int FillDensityLabel = -1;
inline constexpr int FillStitchStepLabel = -2;
inline constexpr int FillDensityRange = -3;
inline constexpr int FillStitchStepRange = -4;

// Quilting simulation; its dismiss button (2) reads "Close".
inline constexpr int Simulation = 245;
inline constexpr int SimulationStart = 1146;
inline constexpr int SimulationEnd = 1147;
inline constexpr int SimulationSpeed = 1143;
inline constexpr int SimulationPicture = 1145;
inline constexpr int SimulationCounts = 1150;
inline constexpr int SimulationSpeedGroup = -1;

// Replace line type (no caption).
inline constexpr int ReplaceType = 261;
inline constexpr int ReplaceLine = 1154;
inline constexpr int ReplaceStep = 1156;
inline constexpr int ReplaceArc = 1157;
inline constexpr int ReplaceCStep = 1155;
inline constexpr int ReplaceGroup = -1;

// Coordinate width of a saved pattern (only offered when the build asks for it).
inline constexpr int DataWidthChoice = 264;
inline constexpr int DataWidthSmall = 1180;
inline constexpr int DataWidthBig = 1181;
inline constexpr int DataWidthGroup = -1;

// Page setup: the company block of the printed sheet.
inline constexpr int PageSetup = 287;
inline constexpr int CompanyName = 1056;
inline constexpr int CompanyBrand1 = 1055;
inline constexpr int CompanyBrand2 = 1048;
inline constexpr int CompanyTel = 1052;
inline constexpr int CompanyFax = 1053;
inline constexpr int CompanyEmail = 1054;
inline constexpr int CompanyWeb = 1057;
inline constexpr int BrowseBrand1 = 1159;
inline constexpr int BrowseBrand2 = 1160;
inline constexpr int CompanyNameLabel = -1;
inline constexpr int CompanyBrand1Label = -2;
inline constexpr int CompanyBrand2Label = -3;
inline constexpr int CompanyTelLabel = -4;
inline constexpr int CompanyFaxLabel = -5;
inline constexpr int CompanyEmailLabel = -6;
inline constexpr int CompanyWebLabel = -7;

// Display colours.
inline constexpr int ColourSettings = 289;
inline constexpr int ThreadColourGroup = 1160;
inline constexpr int LineColourLabel = 1165;
inline constexpr int LineColourButton = 1162;
inline constexpr int ArcColourLabel = 1166;
inline constexpr int ArcColourButton = 1164;
inline constexpr int StepColourLabel = 1167;
inline constexpr int StepColourButton = 1168;
inline constexpr int FabricColourGroup = 1177;
inline constexpr int BackgroundColourLabel = 1163;
inline constexpr int BackgroundColourButton = 1169;
inline constexpr int GridColourGroup = 1161;
inline constexpr int MainGridColourLabel = 1170;
inline constexpr int MainGridColourButton = 1171;
inline constexpr int SubGridColourLabel = 1172;
inline constexpr int SubGridColourButton = 1173;
inline constexpr int LoadDefaultColours = 1176;
inline constexpr int SetDefaultColours = 1175;
inline constexpr int RecoverSystemColours = 1178;
inline constexpr int ApplyColours = 1174;

} // namespace korva::dlg
