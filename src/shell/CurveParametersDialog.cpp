/*
 * Builds a modal dialog with two direction radio buttons and chord and height line edits from the
 * resource texts of the curve-parameters template. run shows it and copies the result back only on
 * OK. accept first runs the shared range check over the edits that editFor maps from control ids.
 * It then reads both numbers with the locale-free reader and stores them in accepted_. The stored
 * value is what result() returns and what run writes into the caller's data.
 */
#include "shell/CurveParametersDialog.h"

#include "resources/DialogIds.h"
#include "shell/DialogRanges.h"
#include "shell/QtText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace korva {

bool CurveParametersDialog::run(const rc::Resources& resources, CurveParameters& data,
                                const std::vector<DialogRange>& ranges, QWidget* parent) {
    CurveParametersDialog dialog(resources, data, ranges, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Reached only after accept has stored accepted_, so a cancelled dialog leaves the caller's
    // data untouched.
    data = dialog.result();
    return true;
}

CurveParametersDialog::CurveParametersDialog(const rc::Resources& resources, const CurveParameters& initial,
                                             std::vector<DialogRange> ranges, QWidget* parent)
    : QDialog(parent), resources_(resources), ranges_(std::move(ranges)), accepted_(initial) {
    const int id = dlg::CurveParameters;
    auto t = [&](int control) { return qs(resources.dialogText(id, control)); };
    setWindowTitle(t(dlg::Caption));
    setObjectName("CurveParametersDialog");

    auto* directionBox = new QGroupBox(t(dlg::CurveDirectionGroup), this);
    auto* directionLayout = new QVBoxLayout(directionBox);
    direction_ = new QButtonGroup(this);
    int index = 0;
    // The button ids follow this list: 0 for clockwise and 1 for counter-clockwise, which is how
    // accept turns the checked id back into a direction.
    for (const int control : {dlg::CurveClockwise, dlg::CurveCounterClockwise}) {
        auto* radio = new QRadioButton(t(control).trimmed(), directionBox);
        radio->setObjectName(QString("control%1").arg(control));
        direction_->addButton(radio, index);
        // Only a direction of exactly 1 checks the second button; any other value, for example 2
        // or -1, checks clockwise.
        radio->setChecked(index == (initial.direction == 1 ? 1 : 0));
        directionLayout->addWidget(radio);
        ++index;
    }

    // The 15-digit text shows a value such as 2.5 without trailing zeros, and readDialogNumber can
    // read it back.
    chordEdit_ = new QLineEdit(dialogNumberText(initial.chord), this);
    chordEdit_->setObjectName(QString("control%1").arg(dlg::CurveChord));
    heightEdit_ = new QLineEdit(dialogNumberText(initial.height), this);
    heightEdit_->setObjectName(QString("control%1").arg(dlg::CurveHeight));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(t(dlg::Ok), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(t(dlg::Cancel), QDialogButtonBox::RejectRole);
    // OK is routed to this class's accept, so the range check runs before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &CurveParametersDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(t(dlg::CurveChordLabel), this), 0, 0);
    fields->addWidget(chordEdit_, 0, 1);
    fields->addWidget(new QLabel(t(dlg::CurveHeightLabel), this), 1, 0);
    fields->addWidget(heightEdit_, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(directionBox);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

QLineEdit* CurveParametersDialog::editFor(int controlId) const {
    if (controlId == dlg::CurveChord) return chordEdit_;
    if (controlId == dlg::CurveHeight) return heightEdit_;
    return nullptr;
}

QString CurveParametersDialog::rangeProblem(const rc::Resources& resources, const QString& text,
                                            const DialogRange& range) {
    return korva::rangeProblem(resources, text, range);
}

void CurveParametersDialog::accept() {
    // A failed check has already shown its message and selected the field, so the dialog simply
    // stays open.
    if (!checkDialogRanges(this, resources_, ranges_, [this](int id) { return editFor(id); })) return;
    CurveParameters chosen;
    // checkedId() is -1 when no button is checked, and that maps to 0 here, the same as clockwise.
    chosen.direction = direction_->checkedId() == 1 ? 1 : 0;
    // A text that is not a number keeps the dialog open with no message of its own; only the
    // ranges passed in produce messages.
    if (!readDialogNumber(chordEdit_->text(), chosen.chord) || !readDialogNumber(heightEdit_->text(), chosen.height))
        return;
    // Stored only after both numbers have been read, so a failed read never leaves a half-updated
    // result.
    accepted_ = chosen;
    QDialog::accept();
}

} // namespace korva
