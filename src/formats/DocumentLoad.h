#pragma once
// The one step that makes a reader's result the document's pattern, for the pattern window
// and korva-cli alike: the pattern is placed as the command that opened it places it, then
// the document takes the elements, their id counter and the file's settings, clean and with
// nothing to redo.

#include "formats/FormatResult.h"
#include "model/CMyDoc.h"

#include <optional>

namespace korva {

enum class LoadPlacement {
    AsRead,        // where the file put it
    Open,          // the Open command: the minimum corner to the origin
    MachineOrigin, // a file opened by name (command line, recent files): by its machine type
};

// The ends of the placed path, in model units; empty where the file gives none.
struct LoadedPathEnds {
    std::optional<Point> startPoint;
    std::optional<Point> currentPoint;
};

// Only for an accepted result (loaded.ok()).
LoadedPathEnds applyLoadResult(CMyDoc& doc, LoadResult&& loaded, LoadPlacement placement);

} // namespace korva
