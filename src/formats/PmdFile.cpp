#include "formats/PmdFile.h"

namespace korva {

LoadResult readPmdFile(std::string_view, const ReadRequest& request) {
    LoadResult result;
    result.settings = request.settings;
    return result;
}

SaveResult writePmdFile(SaveRequest&) { return {}; }

} // namespace korva
