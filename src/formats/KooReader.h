#pragma once

#include "formats/FileFormat.h"

namespace korva {

LoadResult readKoo(std::string_view bytes, const ReadRequest& request);

} // namespace korva
