#pragma once
// The string resources of the program's own messages, prompts and labels, beyond the
// catalogue's. Every text a window shows comes from the resource set in force, so that each
// language shows its own and nothing of the other; both sets carry every id below. "%1" and
// "%2" in a text stand for what fillIn puts there.

#include <initializer_list>
#include <string>
#include <string_view>

namespace korva::MessageString {

// The first pane of the status bar while nothing else is said.
inline constexpr int Ready = 57345;
// The end of a multi-needle path brought onto its start column before a machine file was
// written: %1 where it ended, %2 where it ends now.
inline constexpr int EndMovedToColumn = 2100;
inline constexpr int LineAppendedToColumn = 2101;
// What an import left out: %1 the kinds and counts.
inline constexpr int NotImported = 2102;
// The first pane while a Paste places its elements.
inline constexpr int PastePrompt = 2103;
// A save that wrote nothing: %1 why (the format's own English detail).
inline constexpr int SaveFailed = 2104;
// The last entry of the file dialogs' filters.
inline constexpr int AllFilesFilter = 2105;
// A file that could not be read, or that is damaged: %1 the detail.
inline constexpr int CannotOpenFile = 2106;
inline constexpr int FileDamaged = 2107;
// An extension without a reader or writer: %1 the extension.
inline constexpr int UnsupportedOpen = 2108;
inline constexpr int UnsupportedSave = 2109;
inline constexpr int NoExtension = 2110;
inline constexpr int DxfOpenFailed = 2111;
inline constexpr int KooOpenFailed = 2112;
// A close stitch whose spacing the machine cannot sew.
inline constexpr int CloseStitchTooWide = 2113;
// The range check of a dialog field: %1 and %2 the limits.
inline constexpr int RangeWholeNumber = 2114;
inline constexpr int RangeNumber = 2115;
// The buttons of the message boxes.
inline constexpr int ButtonYes = 2116;
inline constexpr int ButtonNo = 2117;
inline constexpr int ButtonCancel = 2118;
inline constexpr int ButtonOk = 2119;
// A long read under way: %1 the file's name.
inline constexpr int Opening = 2120;
// A drawing that gave nothing to sew: %1 why, in English (what it holds instead).
inline constexpr int NothingImported = 2121;

} // namespace korva::MessageString

namespace korva {

// `text` with "%1", "%2", ... replaced by the arguments in order; a marker without an
// argument stays as it is.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> arguments);

} // namespace korva
