/*
 * Builds the user-facing texts of the File commands from the host's resource strings, filling in
 * an extension or a format's error. The open and save dialogs share one filter: a fixed list of
 * formats followed by the host's all-files entry. A reader's refusal is turned into text by its
 * error code. Only when the file cannot be opened does the wording also depend on which reader
 * refused it.
 */
#include "files/FilesMessages.h"

#include "formats/DxfImport.h"
#include "formats/KooReader.h"
#include "resources/MessageStrings.h"

namespace korva {

namespace {

// An empty extension is shown in the resource's own words rather than as a lone dot; "dxf" becomes
// ".dxf".
std::string dotted(std::string_view extension, const ViewHost& host) {
    return extension.empty() ? host.loadString(MessageString::NoExtension) : "." + std::string(extension);
}

// The English detail the formats give, as a last line for whoever reports the problem.
std::string withDetail(std::string text, const FormatError& error) {
    // The detail goes in parentheses on a line of its own, and only when the format supplied one.
    if (!error.detail.empty()) text += "\n(" + error.detail + ")";
    return text;
}

// Each entry is a label and a pattern separated by a bar. The trailing bar lets the all-files
// entry be appended straight after it.
constexpr std::string_view Filters =
    "Tavo (*.qui)|*.qui|Pelmo (*.pmd)|*.pmd|AutoCAD R12/LT2 DXF (*.dxf)|*.dxf|SVG (*.svg)|*.svg|";

std::string filterEndingWithAllFiles(const ViewHost& host) {
    // The all-files label comes from the resource set, so it follows the interface language, and
    // the double bar closes the list.
    return std::string(Filters) + host.loadString(MessageString::AllFilesFilter) + "|*.*||";
}

} // namespace

std::string openFileFilter(const ViewHost& host) { return filterEndingWithAllFiles(host); }
std::string saveFileFilter(const ViewHost& host) { return filterEndingWithAllFiles(host); }

std::string unsupportedOpenMessage(std::string_view extension, const ViewHost& host) {
    return fillIn(host.loadString(MessageString::UnsupportedOpen), {dotted(extension, host)});
}

std::string unsupportedSaveMessage(std::string_view extension, const ViewHost& host) {
    return fillIn(host.loadString(MessageString::UnsupportedSave), {dotted(extension, host)});
}

std::optional<std::string> readRefusalMessage(const FormatError& error, const FileFormat& format,
                                              const ViewHost& host) {
    // The DXF and koo readers have their own words for a file they cannot open; for the
    // others (a recent file deleted since) the quilter is told too, not left with nothing.
    const bool dxf = format.reader == &readDxf;
    const bool koo = format.reader == &readKoo;
    // The reader is told apart by comparing function addresses, and only the CannotOpen case uses
    // that; every other code ignores which reader refused.
    switch (error.code) {
    case FormatErrorCode::CannotOpen:
        if (dxf) return host.loadString(MessageString::DxfOpenFailed);
        if (koo) return host.loadString(MessageString::KooOpenFailed);
        return withDetail(host.loadString(MessageString::CannotOpenFile), error);
    // The wording of this refusal comes from the error itself rather than a fixed string.
    case FormatErrorCode::NotPatternFile: return host.loadString(error.stringId());
    case FormatErrorCode::DxfOpenFailed: return host.loadString(MessageString::DxfOpenFailed);
    case FormatErrorCode::KooOpenFailed: return host.loadString(MessageString::KooOpenFailed);
    case FormatErrorCode::NothingImported: return fillIn(host.loadString(MessageString::NothingImported), {error.detail});
    case FormatErrorCode::Damaged: return withDetail(host.loadString(MessageString::FileDamaged), error);
    // Codes without a case of their own always get the English text on a new line, even when it is
    // empty, unlike withDetail.
    default: return host.loadString(MessageString::CannotOpenFile) + "\n" + error.englishText();
    }
}

std::string saveFailedMessage(const FormatError& error, const ViewHost& host) {
    return fillIn(host.loadString(MessageString::SaveFailed), {error.englishText()});
}

} // namespace korva
