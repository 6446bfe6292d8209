#pragma once

#include "formats/FileFormat.h"

namespace korva {

LoadResult readPmdFile(std::string_view bytes, const ReadRequest& request);
SaveResult writePmdFile(SaveRequest& request);

} // namespace korva
