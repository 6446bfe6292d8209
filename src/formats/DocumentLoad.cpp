/*
 * Places a reader's result the way the opening command places it, works out the path's ends in
 * that placed frame, and only then hands the elements, their id counter and the file's settings to
 * the document.
 */
#include "formats/DocumentLoad.h"

#include "formats/Placement.h"
#include "model/Geometry.h"

namespace korva {

LoadedPathEnds applyLoadResult(CMyDoc& doc, LoadResult&& loaded, LoadPlacement placement) {
    ShiftResult shift;
    if (placement == LoadPlacement::Open)
        shift = placeForOpen(loaded.elements);
    else if (placement == LoadPlacement::MachineOrigin && !loaded.elements.empty())
        shift = placeAtMachineOrigin(loaded.elements, loaded.settings.machineType, loaded.settings.grid);

    LoadedPathEnds ends;
    // The file's own start point is moved by the same shift as the pattern; without one, the start
    // comes from the elements, which have already been moved.
    ends.startPoint = loaded.startPoint ? std::optional<Point>(shifted(*loaded.startPoint, shift))
                                        : pathStart(loaded.elements);
    if (loaded.currentPoint) ends.currentPoint = shifted(*loaded.currentPoint, shift);

    // The ends are read first because the elements are moved into the document here.
    doc.replaceAll(std::move(loaded.elements), loaded.elementCounter, loaded.settings);
    return ends;
}

} // namespace korva
