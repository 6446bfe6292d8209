#pragma once
// The pattern-parameters dialog asked before a file is opened: machine type and grid system.
// It shows and edits a PatternParameters struct; the logic that applies it lives in the view.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QDialog>

class QButtonGroup;

namespace korva {

class PatternParametersDialog : public QDialog {
    Q_OBJECT
public:
    PatternParametersDialog(const rc::Resources& resources, const PatternParameters& initial, QWidget* parent);
    PatternParameters result() const;

private:
    QButtonGroup* machine_ = nullptr;
    QButtonGroup* grid_ = nullptr;
};

} // namespace korva
