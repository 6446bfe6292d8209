#include "formats/DstReader.h"

namespace korva {

LoadResult readDst(std::string_view, const ReadRequest& request) {
    LoadResult result;
    result.settings = request.settings;
    return result;
}

} // namespace korva
