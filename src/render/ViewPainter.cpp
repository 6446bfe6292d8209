/*
 * Fills the paint result first, then draws in order: credit screen, grid, pattern. A printed page
 * stops after the credit screen, so its layout draws the rest.
 */
#include "render/ViewPainter.h"

#include "render/CreditScreen.h"
#include "render/GridPainter.h"

namespace korva {

double devicePixelsPer001mm(const DeviceContext& dc) {
    // A zero or negative dpi counts as 96; one inch is 2540 hundredths of a mm, so 96 dpi gives 96
    // / 2540 ≈ 0.0378.
    const int dotsPerInch = dc.dpiX() > 0 ? dc.dpiX() : 96;
    return dotsPerInch / 2540.0;
}

PatternScene patternSceneOf(const ViewScene& scene) {
    PatternScene pattern;
    pattern.elements = scene.elements;
    pattern.transform = scene.transform;
    pattern.clip = scene.transform.clipWindow(scene.client);
    pattern.palette = scene.palette;
    pattern.startPoint = scene.startPoint;
    pattern.undoAwareMarkerMode = scene.undoAwareMarkerMode;
    pattern.markerMode = scene.markerMode;
    pattern.markers = scene.markers;
    pattern.markerDevice = scene.markerDevice;
    return pattern;
}

ViewPaintResult paintView(DeviceContext& dc, const ViewScene& scene) {
    ViewPaintResult result;
    if (scene.elements != nullptr) result.extents = patternExtents(*scene.elements);
    result.devicePixelsPer001mm = devicePixelsPer001mm(dc);
    if (scene.creditScreen) drawCreditScreen(dc);
    if (scene.printing) return result;
    // The screen grid never takes the printing mapping.
    paintGrid(dc, GridScene{scene.grid, scene.transform, scene.client, gridPensFor(scene.palette), false});
    // The copies of a multi-needle machine are not drawn yet: the preview shows the grid only.
    if (!scene.previewMode) result.path = paintPattern(dc, patternSceneOf(scene));
    return result;
}

} // namespace korva
