#include "formats/KooReader.h"

namespace korva {

LoadResult readKoo(std::string_view, const ReadRequest& request) {
    LoadResult result;
    result.settings = request.settings;
    return result;
}

} // namespace korva
