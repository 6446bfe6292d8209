/*
 * Builds a toolbar of five labelled combo boxes, each kept in a table keyed by its BarCombo value
 * so that selection, setSelection, setComboEnabled and combo can find it. The constructor fills
 * the boxes from resource strings, sets their first selections silently and attaches tool and
 * status tips. A choice the user makes in a box is passed on through userChanged, while
 * setSelection blocks the box's signals so that the program's own changes reach no handler.
 */
#include "shell/PublishBar.h"

#include "resources/DialogIds.h"
#include "shell/QtText.h"

#include <QLabel>
#include <QSignalBlocker>

namespace korva {

PublishBar::PublishBar(const rc::Resources& resources, int machineTypeSetting, int systemTypeSetting, QWidget* parent)
    : QToolBar(parent), resources_(resources) {
    setObjectName("PublishBar");
    setWindowTitle(qs(resources.string(2010)));
    addCombo(BarCombo::Machine, dlg::PublishMachineLabel,
             {qs(resources.string(2017)), qs(resources.string(2016)), qs(resources.string(2047))});
    addCombo(BarCombo::Format, dlg::PublishFormatLabel, {qs(resources.string(2018))});
    addCombo(BarCombo::Precision, dlg::PublishPrecisionLabel, {qs(resources.string(2022)), qs(resources.string(2019))});
    addCombo(BarCombo::GridSystem, dlg::PublishGridSystemLabel, {qs(resources.string(2020)), qs(resources.string(2021))});
    QStringList fractions;
    // The grid precision offers the fractions 1/1 to 1/16, so index i shows "1/(i+1)".
    for (int i = 1; i <= 16; ++i) fractions << QString("1/%1").arg(i);
    addCombo(BarCombo::GridPrecision, dlg::PublishGridPrecisionLabel, fractions);

    // Any setting other than 1 selects the first item, so an unknown stored value falls back to
    // index 0.
    setSelection(BarCombo::Machine, machineTypeSetting == 1 ? 1 : 0);
    setSelection(BarCombo::Format, 0);
    setSelection(BarCombo::Precision, 0);
    setSelection(BarCombo::GridSystem, systemTypeSetting == 1 ? 1 : 0);
    // Index 7 is the eighth item, "1/8".
    setSelection(BarCombo::GridPrecision, 7);
    // The output precision follows the machine type; it is not chosen directly.
    setComboEnabled(BarCombo::Precision, false);

    const struct {
        BarCombo combo;
        int tip;
    } tips[] = {{BarCombo::Machine, 1117}, {BarCombo::GridSystem, 1119}, {BarCombo::Format, 1120}, {BarCombo::Precision, 1121}};
    for (const auto& t : tips) {
        // Where the resources hold no tool tip for the id, the status prompt serves as the tool
        // tip as well.
        combo(t.combo)->setToolTip(qs(resources.toolTip(t.tip).empty() ? resources.prompt(t.tip) : resources.toolTip(t.tip)));
        combo(t.combo)->setStatusTip(qs(resources.prompt(t.tip)));
    }
}

void PublishBar::addCombo(BarCombo id, int labelControl, const QStringList& items) {
    // Every label takes its text from the one dialog's text table, looked up by the label's
    // control id.
    auto* label = new QLabel(qs(resources_.dialogText(dlg::PublishBarAllMachines, labelControl)), this);
    label->setContentsMargins(8, 0, 4, 0);
    addWidget(label);
    auto* box = new QComboBox(this);
    // The object name carries the enum's numeric value, so each box gets a distinct name.
    box->setObjectName(QString("combo%1").arg(static_cast<int>(id)));
    box->addItems(items);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    addWidget(box);
    // insert would replace an earlier box with the same id; the constructor adds each id once.
    combos_.insert(static_cast<int>(id), box);
    // activated() fires for the user's choices only; the program's own selections are silent.
    connect(box, &QComboBox::activated, this, [this, id](int index) { emit userChanged(id, index); });
}

int PublishBar::selection(BarCombo id) const {
    QComboBox* box = combo(id);
    // -1 for an id with no box, the same value a box reports when nothing is selected.
    return box ? box->currentIndex() : -1;
}

void PublishBar::setSelection(BarCombo id, int index) {
    QComboBox* box = combo(id);
    if (!box) return;
    const QSignalBlocker block(box);
    // An index outside 0..count-1, such as 5 on a two-item box, becomes -1 and leaves the box
    // blank.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void PublishBar::setComboEnabled(BarCombo id, bool enabled) {
    if (QComboBox* box = combo(id)) box->setEnabled(enabled);
}

} // namespace korva
