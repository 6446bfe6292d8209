#include "formats/DxfReader.h"

namespace korva {

LoadResult readDxf(std::string_view, const ReadRequest& request) {
    LoadResult result;
    result.settings = request.settings;
    return result;
}

} // namespace korva
