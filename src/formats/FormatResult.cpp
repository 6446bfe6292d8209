#include "formats/FormatResult.h"

namespace korva {

std::string FormatError::englishText() const {
    std::string text;
    switch (code) {
    case FormatErrorCode::CannotOpen: text = "Cannot open the file"; break;
    case FormatErrorCode::NotPatternFile: text = "Unable open this file,nonsupport this format!"; break;
    case FormatErrorCode::DxfOpenFailed: text = "Cannot open the DXF file"; break;
    case FormatErrorCode::KooOpenFailed: text = "Cannot open the koo file"; break;
    case FormatErrorCode::Damaged: text = "The file is damaged"; break;
    case FormatErrorCode::SmallDataOverflow:
        text = "The pattern does not fit 2-byte coordinates; save it with 4-byte coordinates";
        break;
    case FormatErrorCode::ValueDoesNotFit: text = "A value of the pattern does not fit the file format"; break;
    case FormatErrorCode::CannotWrite: text = "Cannot write the file"; break;
    case FormatErrorCode::NoWriter: text = "No writer for this file type"; break;
    case FormatErrorCode::OutOfRange:
        text = "The drawing does not fit in a pattern (coordinates up to 2147483647 units)";
        break;
    }
    if (!detail.empty()) text += ": " + detail;
    return text;
}

void countSkipped(std::vector<SkippedKind>& skipped, std::string_view kind, std::int64_t count) {
    for (SkippedKind& entry : skipped) {
        if (entry.kind == kind) {
            entry.count += count;
            return;
        }
    }
    skipped.push_back({std::string(kind), count});
}

std::string skippedSummary(const std::vector<SkippedKind>& skipped) {
    std::string text;
    for (const SkippedKind& entry : skipped) {
        if (!text.empty()) text += ", ";
        text += entry.kind + ": " + std::to_string(entry.count);
    }
    return text;
}

} // namespace korva
