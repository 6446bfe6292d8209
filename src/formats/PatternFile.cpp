/*
 * Entry points that do no work: reading returns an empty pattern with the request's settings, and
 * writing and encoding return default-constructed results.
 */
#include "formats/PatternFile.h"

namespace korva {

LoadResult readPatternFile(std::string_view, const ReadRequest& request) {
    LoadResult result;
    result.settings = request.settings;
    return result;
}

SaveResult writePatternFile(SaveRequest&) { return {}; }

EncodedFile encodePatternFile(const ElementList&, std::int32_t, std::int32_t, const PatternSettings&,
                              const std::string&) {
    return {};
}

} // namespace korva
