#include "view/CMyView.h"

namespace korva {

namespace {

std::optional<GridSystem> gridForSelection(int index) {
    if (index == 0) return GridSystem::English;
    if (index == 1) return GridSystem::Metric;
    return std::nullopt;
}

int gridIndexFor(GridSystem grid) { return grid == GridSystem::Metric ? 1 : 0; }

} // namespace

void CMyView::showSettingChange() {
    host.scrollTo(0, 0);
    host.invalidate(true);
    const Point scroll = host.scrollPosition();
    notifyRulers(RulerKind::Setting, scroll.x, scroll.y);
}

void CMyView::applyBarSettings() {
    settingsPending = false;
    int machineIndex = 0;
    int gridIndex = 0;
    if (settingsFromFile) {
        // The file has spoken: its setting, row distances and precision stay, and the bar,
        // shared with the other windows, is made to show them.
        machineIndex = machineIndexFor(family, machineType);
        gridIndex = gridIndexFor(gridSystem());
        host.setBarSelection(BarCombo::Machine, machineIndex);
        host.setBarSelection(BarCombo::GridSystem, gridIndex);
        host.setBarSelection(BarCombo::Precision, precisionIndexFor(family, PrecisionSetting));
        installSetting(machineType, gridSystem(), false);
    } else {
        machineIndex = host.barSelection(BarCombo::Machine);
        gridIndex = host.barSelection(BarCombo::GridSystem);
        // A combo without a selection leaves that part of the setting as it is.
        const int type = machineTypeForSelection(family, machineIndex).value_or(machineType);
        const GridSystem grid = gridForSelection(gridIndex).value_or(gridSystem());
        if (!isMultiNeedle(type)) {
            // The single-needle machines write the coarse unit.
            host.setBarSelection(BarCombo::Precision, precisionIndexFor(family, Precision::Coarse));
            PrecisionSetting = Precision::Coarse;
        }
        installSetting(type, grid, true);
    }
    host.scrollTo(0, 0);
    const Point scroll = host.scrollPosition();
    notifyRulers(RulerKind::Setting, scroll.x, scroll.y);
    if (familyOffersMultiNeedle(family)) {
        if (machineIndex != 0 || gridIndex != 0) {
            gridPrecision = 7;
            host.setBarSelection(BarCombo::GridPrecision, 7);
        } else {
            const int selected = host.barSelection(BarCombo::GridPrecision);
            if (validGridPrecision(selected)) gridPrecision = selected;
        }
    }
    host.setFocus();
}

void CMyView::applyMachineType() {
    const int machineIndex = host.barSelection(BarCombo::Machine);
    const int gridIndex = host.barSelection(BarCombo::GridSystem);
    // The output precision follows the machine; it is never chosen directly.
    host.enableBarCombo(BarCombo::Precision, false);
    const std::optional<int> type = machineTypeForSelection(family, machineIndex);
    if (!type) {
        host.setFocus();
        return;
    }
    if (*type != machineType) {
        const std::uint8_t precision = isMultiNeedle(*type) ? Precision::Fine : Precision::Coarse;
        host.setBarSelection(BarCombo::Precision, precisionIndexFor(family, precision));
        PrecisionSetting = precision;
        // Without a grid selection the view's own grid system stays, so the grid step and
        // work area still match the new machine.
        installSetting(*type, gridForSelection(gridIndex).value_or(gridSystem()), true);
    }
    showSettingChange();
    host.setFocus();
    moveImageToZeroPosition();
}

void CMyView::applyGridSystem() {
    const std::optional<GridSystem> grid = gridForSelection(host.barSelection(BarCombo::GridSystem));
    if (grid) {
        const int machineIndex = host.barSelection(BarCombo::Machine);
        installSetting(machineTypeForSelection(family, machineIndex).value_or(machineType), *grid, true);
        showSettingChange();
    }
    host.setFocus();
}

void CMyView::applyOutputFormat() {
    if (host.barSelection(BarCombo::Format) == 0) outputFormat = 0;
    host.setFocus();
}

void CMyView::applyOutputPrecision() {
    const std::optional<std::uint8_t> precision =
        precisionForSelection(family, host.barSelection(BarCombo::Precision));
    if (precision == Precision::Coarse) {
        PrecisionSetting = Precision::Coarse;
    } else if (precision == Precision::Fine) {
        // The fine unit is the multi-needle machine's: choosing it chooses that machine.
        PrecisionSetting = Precision::Fine;
        host.setBarSelection(BarCombo::Machine, 0);
        if ((family == MachineFamily::All && !isMultiNeedle(machineType)) ||
            family == MachineFamily::MultiNeedleOnly) {
            installSetting(MachineType::MultiNeedle, gridSystem(), true);
            showSettingChange();
        }
    }
    host.setFocus();
}

void CMyView::applyGridPrecision() {
    const int selected = host.barSelection(BarCombo::GridPrecision);
    if (validGridPrecision(selected)) {
        gridPrecision = selected;
        host.invalidate(true);
    }
    host.setFocus();
}

PublishBarState CMyView::publishBarState() const {
    PublishBarState state;
    state.machine = machineIndexFor(family, machineType);
    state.grid = gridIndexFor(gridSystem());
    state.precision = precisionIndexFor(family, PrecisionSetting);
    state.gridPrecision = familyOffersMultiNeedle(family) ? gridPrecision : -1;
    return state;
}

void CMyView::showSettingsOnBar() {
    const PublishBarState state = publishBarState();
    host.setBarSelection(BarCombo::Machine, state.machine);
    host.setBarSelection(BarCombo::GridSystem, state.grid);
    host.setBarSelection(BarCombo::Precision, state.precision);
    if (state.gridPrecision >= 0) host.setBarSelection(BarCombo::GridPrecision, state.gridPrecision);
}

bool CMyView::askPatternParameters() {
    PatternParameters answer;
    answer.machineChoice = family == MachineFamily::All;
    if (!host.runPatternParameters(answer)) {
        host.invalidate(true);
        return false;
    }
    // The single-machine families ask only for the grid; their machine is the family's
    // whatever the data says.
    const int type = machineTypeForSelection(family, answer.machine).value_or(machineType);
    const GridSystem grid = gridForSelection(answer.grid).value_or(gridSystem());
    // The file read next may still override both from its header; the scroll size and the
    // needle rows wait for it.
    machineType = type;
    setGridSystem(grid);
    mainGridStep = mainGridStepFor(type, grid);
    return true;
}

} // namespace korva
