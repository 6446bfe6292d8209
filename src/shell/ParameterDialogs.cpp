/*
 * Builds each parameter dialog of the pattern window from a ParameterForm. The form is created
 * with the dialog's resource id, its controls are added in display order and bound to the data
 * members, the ranges are handed over, and run() returns whether OK passed. The form writes the
 * bound members only on an accepted OK.
 */
#include "shell/ParameterDialogs.h"

#include "resources/DialogIds.h"
#include "shell/ParameterForm.h"

namespace korva {

bool runPatternParametersDialog(const rc::Resources& resources, PatternParameters& data, QWidget* parent) {
    // Without a machine choice the grid-only template is shown and data.machine is left as it
    // came. Both variants show OK only.
    if (!data.machineChoice) {
        ParameterForm form(resources, dlg::PatternParametersGridOnly, "PatternParametersDialog", parent,
                           ParameterForm::Buttons::OkOnly);
        form.addChoice(dlg::PatternParametersGridOnlySystemGroup, {dlg::GridEnglish, dlg::GridMetric}, data.grid);
        return form.run();
    }
    ParameterForm form(resources, dlg::PatternParameters, "PatternParametersDialog", parent,
                       ParameterForm::Buttons::OkOnly);
    form.addChoice(dlg::PatternParametersMachineGroup,
                   {dlg::MachineMultiNeedle, dlg::MachineSingleHead, dlg::MachineRotatingHead}, data.machine);
    form.addChoice(dlg::PatternParametersSystemGroup, {dlg::GridEnglish, dlg::GridMetric}, data.grid);
    return form.run();
}

bool runCurveParametersDialog(const rc::Resources& resources, CurveParameters& data,
                              const std::vector<DialogRange>& ranges, QWidget* parent) {
    ParameterForm form(resources, dlg::CurveParameters, "CurveParametersDialog", parent);
    form.addChoice(dlg::CurveDirectionGroup, {dlg::CurveClockwise, dlg::CurveCounterClockwise}, data.direction);
    form.addNumber(dlg::CurveChordLabel, dlg::CurveChord, data.chord);
    form.addNumber(dlg::CurveHeightLabel, dlg::CurveHeight, data.height);
    // Ranges are checked in the order given, against the boxes of their control ids.
    form.setRanges(ranges);
    return form.run();
}

bool runFillParametersDialog(const rc::Resources& resources, FillParametersData& data,
                             const std::vector<DialogRange>& ranges, QWidget* parent) {
    ParameterForm form(resources, dlg::FillParameters, "FillParametersDialog", parent);
    // Each note is added right after its box, so it takes the next grid row and sits below that
    // box across both columns.
    form.addWholeNumber(dlg::FillDensityLabel, dlg::FillDensity, data.density);
    form.addNote(dlg::FillDensityRange);
    form.addNumber(dlg::FillStitchStepLabel, dlg::FillStitchStep, data.stitchStep);
    form.addNote(dlg::FillStitchStepRange);
    form.setRanges(ranges);
    return form.run();
}

bool runFreeZoomDialog(const rc::Resources& resources, FreeZoomData& data, const std::vector<DialogRange>& ranges,
                       QWidget* parent) {
    ParameterForm form(resources, dlg::FreeZoom, "FreeZoomDialog", parent);
    // Factors as a float shows them: six significant digits, so 1.2 reads "1.2", not the
    // binary value's long tail.
    constexpr int factorDigits = 6;
    form.addNumber(dlg::FreeZoomXLabel, dlg::FreeZoomX, data.x, factorDigits);
    form.addNumber(dlg::FreeZoomYLabel, dlg::FreeZoomY, data.y, factorDigits);
    // The reset writes 1.0 into both boxes, shown with the same six digits as "1"; it changes only
    // the boxes until OK.
    form.addResetButton(dlg::FreeZoomDefault, {{dlg::FreeZoomX, 1.0}, {dlg::FreeZoomY, 1.0}});
    form.setRanges(ranges);
    return form.run();
}

} // namespace korva
