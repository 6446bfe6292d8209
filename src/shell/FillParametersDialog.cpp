/*
 * Builds a modal dialog with an integer density edit, a stitch-step edit and their range labels
 * from the fill-parameters template. run copies the result back only on OK. accept runs the shared
 * range check and reads both texts with the locale-free reader. It then guards the int conversion
 * before storing the pair in accepted_, which result() returns.
 */
#include "shell/FillParametersDialog.h"

#include "resources/DialogIds.h"
#include "shell/DialogRanges.h"
#include "shell/QtText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>
#include <utility>

namespace korva {

bool FillParametersDialog::run(const rc::Resources& resources, FillParametersData& data,
                               const std::vector<DialogRange>& ranges, QWidget* parent) {
    // The dialog lives on the stack, so it and its widgets are gone once run returns.
    FillParametersDialog dialog(resources, data, ranges, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Reached only when accept stored new values; on Cancel the caller's data keeps its old
    // values.
    data = dialog.result();
    return true;
}

// The same 15-digit format as dialogNumberText, so 0.5 shows as "0.5" and 3.0 as "3".
QString FillParametersDialog::stepText(double value) { return QString::number(value, 'g', 15); }

FillParametersDialog::FillParametersDialog(const rc::Resources& resources, const FillParametersData& initial,
                                           std::vector<DialogRange> ranges, QWidget* parent)
    : QDialog(parent), resources_(resources), ranges_(std::move(ranges)), accepted_(initial) {
    const int id = dlg::FillParameters;
    auto t = [&](int control) { return qs(resources.dialogText(id, control)); };
    setWindowTitle(t(dlg::Caption));
    setObjectName("FillParametersDialog");

    // Density is an int, so its text never has a decimal point, which the digits-only validator
    // also requires.
    densityEdit_ = new QLineEdit(QString::number(initial.density), this);
    densityEdit_->setObjectName(QString("control%1").arg(dlg::FillDensity));
    // The density box takes digits only; its range is checked on OK.
    densityEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), densityEdit_));
    stepEdit_ = new QLineEdit(stepText(initial.stitchStep), this);
    stepEdit_->setObjectName(QString("control%1").arg(dlg::FillStitchStep));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(t(dlg::Ok), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(t(dlg::Cancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FillParametersDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(t(dlg::FillDensityLabel), this), 0, 0);
    layout->addWidget(densityEdit_, 0, 1);
    // The range texts span both columns under their fields; trimmed() drops the blanks around the
    // resource text.
    layout->addWidget(new QLabel(t(dlg::FillDensityRange).trimmed(), this), 1, 0, 1, 2);
    layout->addWidget(new QLabel(t(dlg::FillStitchStepLabel), this), 2, 0);
    layout->addWidget(stepEdit_, 2, 1);
    layout->addWidget(new QLabel(t(dlg::FillStitchStepRange).trimmed(), this), 3, 0, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 2);
}

QLineEdit* FillParametersDialog::editFor(int controlId) const {
    if (controlId == dlg::FillDensity) return densityEdit_;
    if (controlId == dlg::FillStitchStep) return stepEdit_;
    return nullptr;
}

QString FillParametersDialog::rangeProblem(const rc::Resources& resources, const QString& text,
                                           const DialogRange& range) {
    return korva::rangeProblem(resources, text, range);
}

void FillParametersDialog::accept() {
    // The check uses the field texts as typed, before anything is converted.
    if (!checkDialogRanges(this, resources_, ranges_, [this](int id) { return editFor(id); })) return;
    double density = 0.0;
    double step = 0.0;
    if (!readDialogNumber(densityEdit_->text(), density) || !readDialogNumber(stepEdit_->text(), step)) {
        // Only a check list without these fields lets an unreadable text this far.
        return;
    }
    // The density box holds digits only, and a range check before this one keeps it small;
    // without one, an absurd count of digits still must not overflow the int.
    if (!(density >= 0.0 && density <= 2147483647.0)) return;
    // Truncating cannot lose a fraction, because the density text holds only digits; for example
    // "120" becomes 120.
    accepted_ = {static_cast<int>(density), step};
    QDialog::accept();
}

} // namespace korva
