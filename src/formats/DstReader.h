#pragma once

#include "formats/FileFormat.h"

namespace korva {

LoadResult readDst(std::string_view bytes, const ReadRequest& request);

} // namespace korva
