#include "machine/MachineFeature.h"

#include "context/ScrollSizes.h"
#include "machine/SnapToGrid.h"
#include "render/GridGeometry.h"

namespace korva {

namespace {

std::optional<GridSystem> gridForSelection(int index) {
    if (index == 0) return GridSystem::English;
    if (index == 1) return GridSystem::Metric;
    return std::nullopt;
}

int gridIndexFor(GridSystem grid) { return grid == GridSystem::Metric ? 1 : 0; }

} // namespace

MachineFeature::MachineFeature(ViewContext& context, MachineFamily family, ImageRole& image)
    : ctx(context), imageRole(image), familyServed(family) {
    ctx.document().installSetting(initialMachineType(family), settings().grid, false);
}

// --- Grid switches and snapping --------------------------------------------------------------

bool MachineFeature::onCommand(CommandId id) {
    if (id == CommandId::ShowGrid) {
        machine.showGrid = !machine.showGrid;
        ctx.host().invalidate(true);
        return true;
    }
    if (id == CommandId::SnapToGrid) {
        // Snapping follows the grid: while the grid is hidden the command is disabled, and a
        // stray request then changes nothing. The window shows no snapping, so no repaint.
        if (machine.showGrid) machine.snapToGrid = !machine.snapToGrid;
        return true;
    }
    return false;
}

std::optional<ViewCommandState> MachineFeature::commandState(CommandId id) const {
    if (id == CommandId::ShowGrid) return ViewCommandState{true, machine.showGrid};
    // Disabled, the button still shows the setting that comes back with the grid.
    if (id == CommandId::SnapToGrid) return ViewCommandState{machine.showGrid, machine.snapToGrid};
    return std::nullopt;
}

// Points go to the intersections of the sub-grid that is drawn, with the steps of the view
// in front of the user; the grid precision therefore only counts for the inch grid of the
// multi-needle machine, the only grid whose sub-lines it changes.
void MachineFeature::snapPoint(Point& point) const {
    if (!machine.showGrid || !machine.snapToGrid) return;
    const PatternSettings& setting = settings();
    const std::optional<GridRow> row =
        gridRowFor(setting.machineType, setting.grid, machine.gridPrecision, setting.mainGridStep);
    if (!row) return;
    const ViewMapping map = ctx.mapping();
    point = snapToCellCorner(point, row->subStep * static_cast<double>(map.zoomX),
                             row->subStep * static_cast<double>(map.zoomY), row->roundedCorners);
}

// --- The setting --------------------------------------------------------------------------

void MachineFeature::installSetting(int type, GridSystem grid, bool resetRowDistances) {
    ctx.document().installSetting(type, grid, resetRowDistances);
    const Size scrollSize = settingScrollSize(type, grid);
    ctx.host().setScrollSizes(scrollSize.width, scrollSize.height);
}

void MachineFeature::showSettingChange() {
    ctx.host().scrollTo(0, 0);
    ctx.host().invalidate(true);
    ctx.announce({ViewEvent::Kind::SettingsChanged});
}

void MachineFeature::applyPendingSettings() {
    if (machine.settingsPending) applyBarSettings();
}

void MachineFeature::applyBarSettings() {
    ViewHost& host = ctx.host();
    const PatternSettings& setting = settings();
    machine.settingsPending = false;
    int machineIndex = 0;
    int gridIndex = 0;
    if (machine.settingsFromFile) {
        // The file has spoken: its setting, row distances and precision stay, and the bar,
        // shared with the other windows, is made to show them.
        machineIndex = machineIndexFor(familyServed, setting.machineType);
        gridIndex = gridIndexFor(setting.grid);
        host.setBarSelection(BarCombo::Machine, machineIndex);
        host.setBarSelection(BarCombo::GridSystem, gridIndex);
        host.setBarSelection(BarCombo::Precision, precisionIndexFor(familyServed, setting.precisionSetting));
        installSetting(setting.machineType, setting.grid, false);
    } else {
        machineIndex = host.barSelection(BarCombo::Machine);
        gridIndex = host.barSelection(BarCombo::GridSystem);
        // A combo without a selection leaves that part of the setting as it is.
        const int type = machineTypeForSelection(familyServed, machineIndex).value_or(setting.machineType);
        const GridSystem grid = gridForSelection(gridIndex).value_or(setting.grid);
        if (!isMultiNeedle(type)) {
            // The single-needle machines write the coarse unit.
            host.setBarSelection(BarCombo::Precision, precisionIndexFor(familyServed, Precision::Coarse));
            ctx.document().setPrecision(Precision::Coarse);
        }
        installSetting(type, grid, true);
    }
    host.scrollTo(0, 0);
    ctx.announce({ViewEvent::Kind::SettingsChanged});
    if (familyOffersMultiNeedle(familyServed)) {
        if (machineIndex != 0 || gridIndex != 0) {
            machine.gridPrecision = 7;
            host.setBarSelection(BarCombo::GridPrecision, 7);
        } else {
            const int selected = host.barSelection(BarCombo::GridPrecision);
            if (validGridPrecision(selected)) machine.gridPrecision = selected;
        }
    }
    host.setFocus();
}

void MachineFeature::applyMachineType() {
    ViewHost& host = ctx.host();
    const int machineIndex = host.barSelection(BarCombo::Machine);
    const int gridIndex = host.barSelection(BarCombo::GridSystem);
    // The output precision follows the machine; it is never chosen directly.
    host.enableBarCombo(BarCombo::Precision, false);
    const std::optional<int> type = machineTypeForSelection(familyServed, machineIndex);
    if (!type) {
        host.setFocus();
        return;
    }
    const PatternSettings& setting = settings();
    if (*type != setting.machineType) {
        const std::uint8_t precision = isMultiNeedle(*type) ? Precision::Fine : Precision::Coarse;
        host.setBarSelection(BarCombo::Precision, precisionIndexFor(familyServed, precision));
        ctx.document().setPrecision(precision);
        // Without a grid selection the window's own grid system stays, so the grid step and
        // work area still match the new machine.
        installSetting(*type, gridForSelection(gridIndex).value_or(setting.grid), true);
    }
    showSettingChange();
    host.setFocus();
    imageRole.moveImageToStart();
}

void MachineFeature::applyGridSystem() {
    ViewHost& host = ctx.host();
    const std::optional<GridSystem> grid = gridForSelection(host.barSelection(BarCombo::GridSystem));
    if (grid) {
        const int machineIndex = host.barSelection(BarCombo::Machine);
        installSetting(machineTypeForSelection(familyServed, machineIndex).value_or(settings().machineType),
                       *grid, true);
        showSettingChange();
    }
    host.setFocus();
}

void MachineFeature::applyOutputFormat() {
    if (ctx.host().barSelection(BarCombo::Format) == 0) machine.outputFormat = 0;
    ctx.host().setFocus();
}

void MachineFeature::applyOutputPrecision() {
    ViewHost& host = ctx.host();
    const std::optional<std::uint8_t> precision =
        precisionForSelection(familyServed, host.barSelection(BarCombo::Precision));
    const PatternSettings& setting = settings();
    if (precision == Precision::Coarse) {
        ctx.document().setPrecision(Precision::Coarse);
    } else if (precision == Precision::Fine) {
        // The fine unit is the multi-needle machine's: choosing it chooses that machine.
        ctx.document().setPrecision(Precision::Fine);
        host.setBarSelection(BarCombo::Machine, 0);
        if ((familyServed == MachineFamily::All && !isMultiNeedle(setting.machineType)) ||
            familyServed == MachineFamily::MultiNeedleOnly) {
            installSetting(MachineType::MultiNeedle, setting.grid, true);
            showSettingChange();
        }
    }
    host.setFocus();
}

void MachineFeature::applyGridPrecision() {
    ViewHost& host = ctx.host();
    const int selected = host.barSelection(BarCombo::GridPrecision);
    if (validGridPrecision(selected)) {
        machine.gridPrecision = selected;
        host.invalidate(true);
    }
    host.setFocus();
}

PublishBarState MachineFeature::publishBarState() const {
    const PatternSettings& setting = settings();
    PublishBarState state;
    state.machine = machineIndexFor(familyServed, setting.machineType);
    state.grid = gridIndexFor(setting.grid);
    state.precision = precisionIndexFor(familyServed, setting.precisionSetting);
    state.gridPrecision = familyOffersMultiNeedle(familyServed) ? machine.gridPrecision : -1;
    return state;
}

void MachineFeature::showSettingsOnBar() {
    ViewHost& host = ctx.host();
    const PublishBarState state = publishBarState();
    host.setBarSelection(BarCombo::Machine, state.machine);
    host.setBarSelection(BarCombo::GridSystem, state.grid);
    host.setBarSelection(BarCombo::Precision, state.precision);
    if (state.gridPrecision >= 0) host.setBarSelection(BarCombo::GridPrecision, state.gridPrecision);
}

std::optional<PatternSettings> MachineFeature::askPatternParameters() {
    PatternParameters answer;
    answer.machineChoice = familyServed == MachineFamily::All;
    if (!ctx.host().runPatternParameters(answer)) {
        ctx.host().invalidate(true);
        return std::nullopt;
    }
    PatternSettings setting = settings();
    // The single-machine families ask only for the grid; their machine is the family's
    // whatever the data says.
    const int type = machineTypeForSelection(familyServed, answer.machine).value_or(setting.machineType);
    const GridSystem grid = gridForSelection(answer.grid).value_or(setting.grid);
    // The file read next may still override both from its header; the scroll size and the
    // needle rows wait for it.
    setting.machineType = type;
    setting.grid = grid;
    setting.mainGridStep = mainGridStepFor(type, grid);
    // The output precision follows the machine, as the bar's choice of machine has it; a
    // pattern file's own unit byte overrides it.
    setting.precisionSetting = isMultiNeedle(type) ? Precision::Fine : Precision::Coarse;
    return setting;
}

void MachineFeature::takeFileSettings() {
    // The first paint must not put the bar's row distances over the file's.
    machine.settingsFromFile = true;
    showSettingsOnBar();
    const PatternSettings& setting = settings();
    const Size scrollSize = settingScrollSize(setting.machineType, setting.grid);
    ctx.host().setScrollSizes(scrollSize.width, scrollSize.height);
}

} // namespace korva
