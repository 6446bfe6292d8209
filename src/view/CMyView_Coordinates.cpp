/*
 * Converts client points to view coordinates and moves pattern settings between the view and a
 * PatternSettings value in both directions. installSetting applies a machine type and grid and
 * resizes the scroll area to match. notifyRulers packs scroll position, work area, zoom and mouse
 * into one update, and onScroll sends one after each scroll.
 */
#include "view/CMyView.h"

#include "model/Geometry.h"

namespace korva {

Point CMyView::clientToView(Point client) const {
    const Point scroll = host.scrollPosition();
    return {saturatingAdd(client.x, scroll.x), saturatingAdd(client.y, scroll.y)};
}

PatternSettings CMyView::patternSettings() const {
    PatternSettings settings;
    settings.machineType = machineType;
    settings.grid = gridSystem();
    settings.mainGridStep = mainGridStep;
    settings.precisionSetting = PrecisionSetting;
    settings.dataWidth = DataWidth;
    // The whole NeedleRows base subobject is copied, so every row distance travels with the
    // settings.
    settings.rows = static_cast<const NeedleRows&>(*this);
    settings.fillDensity = fillDensity;
    settings.fillStitchStep = fillStitchStep;
    return settings;
}

void CMyView::takePatternSettings(const PatternSettings& settings) {
    machineType = settings.machineType;
    setGridSystem(settings.grid);
    mainGridStep = settings.mainGridStep;
    PrecisionSetting = settings.precisionSetting;
    DataWidth = settings.dataWidth;
    static_cast<NeedleRows&>(*this) = settings.rows;
    fillDensity = settings.fillDensity;
    fillStitchStep = settings.fillStitchStep;
}

void CMyView::installSetting(int type, GridSystem grid, bool resetRowDistances) {
    machineType = type;
    setGridSystem(grid);
    const Size scrollSize = settingScrollSize(type, grid);
    host.setScrollSizes(scrollSize.width, scrollSize.height);
    mainGridStep = mainGridStepFor(type, grid);
    // Without the flag, the current row distances are kept under the new machine and grid.
    if (resetRowDistances) NeedleRows::installDefaults(type, grid);
}

void CMyView::notifyRulers(int kind, std::int32_t scrollX, std::int32_t scrollY, Point mouse) {
    // Updates asked for before frameKnown is set are dropped, not queued.
    if (!frameKnown) return;
    const WorkAreaSize area = currentWorkArea();
    RulerUpdate update;
    update.kind = kind;
    update.scrollX = scrollX;
    update.scrollY = scrollY;
    update.workWidth = area.width;
    update.workHeight = area.height;
    update.zoomX = zoomX;
    update.gridEnglish = gridEnglish;
    update.machineType = machineType;
    update.mouseX = mouse.x;
    update.mouseY = mouse.y;
    host.notifyRulers(update);
}

void CMyView::onScroll(ScrollBar bar) {
    const Point scroll = host.scrollPosition();
    // The position sent is read from the host after the scroll, and the ruler kind names the bar
    // that moved.
    notifyRulers(bar == ScrollBar::Vertical ? RulerKind::VerticalScroll : RulerKind::HorizontalScroll,
                 scroll.x, scroll.y);
    host.invalidate(false);
}

} // namespace korva
