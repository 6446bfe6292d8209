/*
 * Maps a file extension to its reader and writer through one fixed table, and loads a pattern from
 * a path by reading the bytes and dispatching on the extension. formatForExtension accepts only
 * extensions spelled all in lower or all in upper case. loadPatternFromPath refuses with
 * CannotOpen when the file cannot be read, and only then with NoReader when the extension has no
 * entry or no reader.
 */
#include "formats/FileFormat.h"

#include "formats/DrawingExport.h"
#include "formats/DstReader.h"
#include "formats/DxfImport.h"
#include "formats/KooReader.h"
#include "formats/NcFileSet.h"
#include "formats/PatternFile.h"
#include "formats/PmdFile.h"
#include "formats/RecoveryFile.h"
#include "formats/SvgReader.h"

#include <array>
#include <cctype>

namespace korva {

namespace {
// Entries with a null reader or writer keep the extension known while that direction is refused; a
// trailing true marks a writer as export-only.
constexpr std::array<FileFormat, 10> formats{{
    {"qui", &readPatternFile, &writePatternFile},
    {"qed", nullptr, nullptr},
    {"pmd", &readPmdFile, &writePmdFile},
    {"dst", &readDst, nullptr},
    {"dxf", &readDxf, &writeDxfFile, true},
    {"koo", &readKoo, nullptr},
    {"nc", nullptr, &writeNcFileSet},
    {"svg", &readSvg, &writeSvgFile, true},
    // Written only by the editor's recovery keeper, never by a Save.
    {RecoveryExtension, &readRecoveryFile, nullptr},
    {"svgz", &readSvgz, nullptr},
}};
} // namespace

const FileFormat* formatForExtension(std::string_view extension) {
    std::string lower(extension);
    std::string upper(extension);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A mixed-case extension such as "Dxf" differs from both "dxf" and "DXF" and gets no entry; an
    // extension without letters equals both copies and passes.
    if (extension != lower && extension != upper) return nullptr;
    for (const FileFormat& format : formats) {
        // Table extensions are lower case, so comparing against the lowered copy lets "DXF" find
        // the dxf entry.
        if (format.extension == lower) return &format;
    }
    return nullptr;
}

std::string extensionOf(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // path::extension keeps the dot: "a.dxf" gives ".dxf", trimmed here to "dxf"; a path without
    // an extension gives "".
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    return extension;
}

} // namespace korva

#include "storage/FileIO.h"

namespace korva {

LoadResult loadPatternFromPath(const std::filesystem::path& path, const ReadRequest& request) {
    StorageError error;
    std::optional<FileBytes> bytes = readFile(path, &error);
    // The bytes are read before the extension is looked at, so an unreadable file is refused with
    // CannotOpen even when its extension has no reader.
    if (!bytes) return LoadResult::refused(FormatErrorCode::CannotOpen, std::move(error.detail), request.settings);
    const FileFormat* format = formatForExtension(extensionOf(path));
    if (!format || !format->reader) {
        return LoadResult::refused(FormatErrorCode::NoReader,
                                   "files ending in \"." + extensionOf(path) +
                                       "\"; drawings and patterns are .qui, .pmd, .dxf, .svg, .svgz, .dst or .koo, "
                                       "written all in lower or all in upper case",
                                   request.settings);
    }
    ReadRequest owning = request;
    // The reader gets a copy of the request whose releaseBytes drops the file bytes on demand; it
    // refers to the local bytes by reference, so it is valid only while this call runs.
    owning.releaseBytes = [&bytes] { bytes->release(); };
    return format->reader(bytes->view(), owning);
}

} // namespace korva
