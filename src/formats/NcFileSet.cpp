#include "formats/NcFileSet.h"

#include "formats/ByteWriter.h"
#include "storage/FileIO.h"

namespace korva {

std::array<std::string, 6> ncFileSetNames(const std::string& title) {
    return {"$" + title + ".A1", "%" + title + ".A1", "&" + title + ".A1", "@" + title + ".A1", "Para.nc",
            "Prog.nc"};
}

SaveResult writeNcFileSet(const SaveRequest& request) {
    SaveResult result;
    result.bindsWindow = false;

    // The names are built from the title, so a title with a folder in it would put the set
    // somewhere the user did not choose.
    const std::string& title = request.title;
    if (title.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
        title.find("..") != std::string::npos) {
        result.error = FormatError{FormatErrorCode::ValueDoesNotFit,
                                   "the title \"" + title +
                                       "\" cannot name the NC files: it contains a path separator or \"..\""};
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
    if (!failures.empty()) result.error = FormatError{FormatErrorCode::CannotWrite, failures};
    return result;
}

} // namespace korva
