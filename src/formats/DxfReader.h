#pragma once

#include "formats/FileFormat.h"

namespace korva {

LoadResult readDxf(std::string_view bytes, const ReadRequest& request);

} // namespace korva
