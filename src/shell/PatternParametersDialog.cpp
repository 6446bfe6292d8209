/*
 * Asks for machine type and grid system with two groups of radio buttons side by side and an OK
 * button. The constructor checks the radios given by the initial data, and result() reads the
 * positions checked at the time it is called; the dialog keeps no copy of the data.
 */
#include "shell/PatternParametersDialog.h"

#include "resources/DialogIds.h"
#include "shell/QtText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korva {

PatternParametersDialog::PatternParametersDialog(const rc::Resources& resources, const PatternParameters& initial,
                                                 QWidget* parent)
    : QDialog(parent) {
    const int id = dlg::PatternParameters;
    auto t = [&](int control) { return qs(resources.dialogText(id, control)); };
    setWindowTitle(t(dlg::Caption));
    setObjectName("PatternParametersDialog");

    // The helper fills group through its reference parameter, so machine_ and grid_ are set by the
    // calls below; button ids are positions in controls.
    auto makeGroup = [&](int titleControl, std::initializer_list<int> controls, QButtonGroup*& group, int selected) {
        auto* box = new QGroupBox(t(titleControl), this);
        auto* layout = new QVBoxLayout(box);
        group = new QButtonGroup(this);
        int index = 0;
        for (int control : controls) {
            auto* radio = new QRadioButton(t(control).trimmed(), box);
            radio->setObjectName(QString("control%1").arg(control));
            group->addButton(radio, index);
            radio->setChecked(index == selected);
            layout->addWidget(radio);
            ++index;
        }
        return box;
    };
    QGroupBox* machineBox = makeGroup(dlg::PatternParametersMachineGroup,
                                      {dlg::MachineMultiNeedle, dlg::MachineSingleHead, dlg::MachineRotatingHead},
                                      machine_, initial.machine);
    QGroupBox* gridBox =
        makeGroup(dlg::PatternParametersSystemGroup, {dlg::GridEnglish, dlg::GridMetric}, grid_, initial.grid);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(t(dlg::Ok), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    // OK closes straight through QDialog::accept, with no checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* groups = new QHBoxLayout;
    groups->addWidget(machineBox);
    groups->addWidget(gridBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

PatternParameters PatternParametersDialog::result() const {
    PatternParameters chosen;
    // An initial value outside the group leaves no radio checked, so checkedId() is -1 and the
    // member falls back to 0; for example, an initial.grid of 5 gives a grid of 0.
    chosen.machine = machine_->checkedId() < 0 ? 0 : machine_->checkedId();
    chosen.grid = grid_->checkedId() < 0 ? 0 : grid_->checkedId();
    return chosen;
}

} // namespace korva
