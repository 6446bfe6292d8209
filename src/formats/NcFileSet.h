#pragma once
// The NC file set: six small marker files a machine controller looks for, named after the
// pattern's title and created beside the name the user chose. The pattern itself is not
// written anywhere and the window stays bound to its previous file.

#include "formats/FileFormat.h"

#include <array>
#include <string>

namespace korva {

// The six file names for a title, in the order they are written.
std::array<std::string, 6> ncFileSetNames(const std::string& title);

// Writes the six files (each a little-endian int32 2) into the folder of request.path; the
// chosen path itself is not created, and a file already there is removed once the set is
// written, as the set replaces it. Every file is tried; the ones that could not be written
// are named in a CannotWrite error, the others stay written and the chosen path is left
// alone. A title that could name a file outside that folder is refused before anything is
// written.
SaveResult writeNcFileSet(const SaveRequest& request);

} // namespace korva
