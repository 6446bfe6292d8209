#pragma once
// The texts of the File commands of a pattern window: the dialog filters, the question asked
// before a pattern is discarded, and what the window says when a file is refused or a save
// fails. The filters are built-in literals, untranslated in every language; the question is a
// string resource, since a quilter who cannot read it could answer it wrongly and lose work;
// the refusals and failures are our own and carry both languages, except the reader messages
// that have their own string resource or literal.

#include "formats/FileFormat.h"
#include "platform/ViewHost.h"

#include <optional>
#include <string>
#include <string_view>

namespace korva {

// The question asked before a modified pattern is discarded, in the language of the interface.
inline constexpr int SaveModifiedQuestionString = 2052;
inline constexpr std::string_view OpenFileFilter =
    "Tavo (*.qui)|*.qui|Pelmo (*.pmd)|*.pmd|AutoCAD R12/LT2 DXF (*.dxf)|*.dxf|SVG (*.svg)|*.svg|所有文件 (*.*)|*.*||";
inline constexpr std::string_view SaveFileFilter =
    "Tavo (*.qui)|*.qui|Pelmo (*.pmd)|*.pmd|AutoCAD R12/LT2 DXF (*.dxf)|*.dxf|SVG (*.svg)|*.svg|所有文件 (*.*)|*.*||";
inline constexpr std::string_view SaveDefaultExtension = ".qui";

inline constexpr std::string_view DxfOpenFailedText = "打开dxf文件失败！";
inline constexpr std::string_view KooOpenFailedText = "打开koo文件失败！";

// Opening a file whose extension has no reader (unknown, mixed case, or one we only write).
std::string unsupportedOpenMessage(std::string_view extension);
// Save As to a name whose extension has no writer.
std::string unsupportedSaveMessage(std::string_view extension);
// What the window shows when `format`'s reader refused the file; nothing when the refusal is
// silent.
std::optional<std::string> readRefusalMessage(const FormatError& error, const FileFormat& format,
                                              const ViewHost& host);
// A save that wrote nothing.
std::string saveFailedMessage(const FormatError& error);

} // namespace korva
