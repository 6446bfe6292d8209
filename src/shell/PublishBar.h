#pragma once
// The publish bar: machine type, output format, output precision, grid system and grid
// precision. One bar serves every pattern window. Its handlers run only when the user
// changes a selection; a selection set by the program runs nothing.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QComboBox>
#include <QHash>
#include <QToolBar>

namespace korva {

class PublishBar : public QToolBar {
    Q_OBJECT
public:
    // Fills the bar as the build's machine family requires (all three machines for family 2).
    PublishBar(const rc::Resources& resources, int machineTypeSetting, int systemTypeSetting, QWidget* parent);

    int selection(BarCombo combo) const;
    // Sets a selection without running any handler. An index out of range clears it.
    void setSelection(BarCombo combo, int index);
    void setComboEnabled(BarCombo combo, bool enabled);
    QComboBox* combo(BarCombo combo) const { return combos_.value(static_cast<int>(combo)); }

signals:
    // Only for a selection the user made.
    void userChanged(korva::BarCombo combo, int index);

private:
    void addCombo(BarCombo combo, int labelControl, const QStringList& items);

    const rc::Resources& resources_;
    QHash<int, QComboBox*> combos_;
};

} // namespace korva
