#include "files/FilesMessages.h"

#include "formats/DxfImport.h"
#include "formats/KooReader.h"

namespace korva {

namespace {

std::string dotted(std::string_view extension) {
    return extension.empty() ? std::string("(no extension)") : "." + std::string(extension);
}

// The English detail the formats give, as a last line for whoever reports the problem.
std::string withDetail(std::string text, const FormatError& error) {
    if (!error.detail.empty()) text += "\n(" + error.detail + ")";
    return text;
}

} // namespace

std::string unsupportedOpenMessage(std::string_view extension) {
    return "不支持此文件类型: " + dotted(extension) +
           "\nThis file type is not supported: " + dotted(extension) +
           "\nPattern files are .qui, .pmd, .dxf, .dst or .koo, written all in lower or all in upper case.";
}

std::string unsupportedSaveMessage(std::string_view extension) {
    return "不能保存为此文件类型: " + dotted(extension) +
           "\nThis file type cannot be saved: " + dotted(extension) +
           "\nSave the pattern as .qui, .pmd, .dxf or .svg, written all in lower or all in upper case.";
}

std::optional<std::string> readRefusalMessage(const FormatError& error, const FileFormat& format,
                                              const ViewHost& host) {
    // The DXF and koo readers have their own words for a file they cannot open; for the
    // others (a recent file deleted since) the quilter is told too, not left with nothing.
    const bool dxf = format.reader == &readDxf;
    const bool koo = format.reader == &readKoo;
    switch (error.code) {
    case FormatErrorCode::CannotOpen:
        if (dxf) return std::string(DxfOpenFailedText);
        if (koo) return std::string(KooOpenFailedText);
        return withDetail("无法打开此文件。\nThe file cannot be opened.", error);
    case FormatErrorCode::NotPatternFile: return host.loadString(error.stringId());
    case FormatErrorCode::DxfOpenFailed: return std::string(DxfOpenFailedText);
    case FormatErrorCode::KooOpenFailed: return std::string(KooOpenFailedText);
    case FormatErrorCode::Damaged:
        return withDetail("文件已损坏,无法打开。\nThe file is damaged and cannot be opened.", error);
    default: return "无法打开此文件。\nThe file cannot be opened: " + error.englishText();
    }
}

std::string saveFailedMessage(const FormatError& error) {
    return "保存文件失败。\nThe file was not saved: " + error.englishText();
}

} // namespace korva
