#include "formats/NcFileSet.h"

#include "formats/ByteWriter.h"
#include "storage/FileIO.h"

#include <algorithm>

namespace korva {

std::array<std::string, 6> ncFileSetNames(const std::string& title) {
    return {"$" + title + ".A1", "%" + title + ".A1", "&" + title + ".A1", "@" + title + ".A1", "Para.nc",
            "Prog.nc"};
}

SaveResult writeNcFileSet(const SaveRequest& request) {
    SaveResult result;
    result.bindsWindow = false;

    // The names are built from the title, so a title with a folder in it would put the set
    // somewhere the user did not choose. Dots inside a title ("a..b") name ordinary files.
    const std::string& title = request.title;
    if (title.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos || title == "..") {
        result.error = FormatError{FormatErrorCode::ValueDoesNotFit,
                                   "the title \"" + title +
                                       "\" cannot name the NC files: it contains a path separator or is \"..\""};
        return result;
    }

    ByteWriter marker;
    marker.i32(2);
    const std::filesystem::path folder = request.path.parent_path();
    std::string failures;
    for (const std::string& name : ncFileSetNames(title)) {
        if (const auto error = writeFileAtomically(folder / name, marker.bytes())) {
            if (!failures.empty()) failures += "; ";
            failures += error->detail;
        }
    }
    if (!failures.empty()) {
        result.error = FormatError{FormatErrorCode::CannotWrite, failures};
        return result;
    }
    // The set takes the place of the chosen name: a file already there goes, unless it is
    // one of the set itself. A folder of that name is no file the set replaces.
    const auto names = ncFileSetNames(title);
    const std::string chosen = request.path.filename().string();
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(request.path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status) &&
        std::find(names.begin(), names.end(), chosen) == names.end()) {
        if (!std::filesystem::remove(request.path, ec) || ec) {
            result.error = FormatError{FormatErrorCode::CannotWrite,
                                       request.path.string() + ": the NC files are written, but the file at the "
                                                               "chosen name could not be removed: " +
                                           ec.message()};
        }
    }
    return result;
}

} // namespace korva
