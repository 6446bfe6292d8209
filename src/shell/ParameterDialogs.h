#pragma once
// The parameter dialogs of the pattern window, each a ParameterForm over the plain data
// struct the view hands the host. Each shows and edits its struct; the logic beside the
// struct decides what the values mean. True on OK, with the data holding the accepted values.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <vector>

class QWidget;

namespace korva {

// Machine type and grid system, asked before a file is opened (template 196). A build for a
// single machine family (machineChoice false) asks for the grid only (template 254).
bool runPatternParametersDialog(const rc::Resources& resources, PatternParameters& data, QWidget* parent);

// The direction of the first arch, the chord and the height of the curve tools (template 147).
bool runCurveParametersDialog(const rc::Resources& resources, CurveParameters& data,
                              const std::vector<DialogRange>& ranges, QWidget* parent);

// The rung density in whole units of 1/64 inch and the stitch step of the fills, each with a
// note of its range (template 216).
bool runFillParametersDialog(const rc::Resources& resources, FillParametersData& data,
                             const std::vector<DialogRange>& ranges, QWidget* parent);

// One zoom factor per axis and a button that puts both back to 1 (template 143).
bool runFreeZoomDialog(const rc::Resources& resources, FreeZoomData& data, const std::vector<DialogRange>& ranges,
                       QWidget* parent);

} // namespace korva
