#include "formats/NcFileSet.h"

namespace korva {

SaveResult writeNcFileSet(SaveRequest&) {
    SaveResult result;
    result.bindsWindow = false;
    return result;
}

} // namespace korva
