#pragma once
// Command ids the shell itself handles or refers to. The full catalogue lives in the
// resource sets; only ids the code names are listed here.

namespace korva::cmd {

inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int RecentFiles = 57616;
inline constexpr int AppExit = 57665;
inline constexpr int AppAbout = 57664;
inline constexpr int WindowNew = 57648;
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowTile = 57651;
inline constexpr int WindowArrange = 57649;
inline constexpr int ViewStandardBar = 59392;
inline constexpr int ViewStatusBar = 59393;
inline constexpr int ViewDrawingBar = 32786;
inline constexpr int ViewZoomingBar = 32889;
inline constexpr int ViewModifyBar = 148;
inline constexpr int ViewFullScreen = 32936;
inline constexpr int ViewRuler = 32946;
inline constexpr int LanguageEnglish = 32970;
inline constexpr int LanguageChinese = 32971;
inline constexpr int LanguageSpanish = 32994;

// Resource ids of the bars and menus.
inline constexpr int MenuNoDocument = 128;
inline constexpr int MenuDocument = 129;
inline constexpr int AcceleratorTable = 128;
inline constexpr int ToolbarStandard = 128;
inline constexpr int ToolbarModify = 134;
inline constexpr int ToolbarView = 145;
inline constexpr int ToolbarDrawing = 197;

} // namespace korva::cmd
