#pragma once

#include "formats/FileFormat.h"

namespace korva {

SaveResult writeNcFileSet(SaveRequest& request);

} // namespace korva
