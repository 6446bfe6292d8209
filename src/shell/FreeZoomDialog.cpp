/*
 * Edits a FreeZoomData through two line edits, one per axis, and a reset button that writes "1"
 * into both. run builds the dialog from the caller's data and copies result() back only when exec
 * reports OK. accept checks the ranges, then reads both boxes and stores them in accepted_ before
 * closing, so a refused OK leaves the dialog open and accepted_ unchanged. Each control is named
 * "control" plus its resource id.
 */
#include "shell/FreeZoomDialog.h"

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

#include <cmath>
#include <utility>

namespace korva {

namespace {

// Factors as a float shows them: six significant digits, so 1.2 reads "1.2", not the
// binary value's long tail.
QString factorText(double value) { return QString::number(value, 'g', 6); }


} // namespace

bool FreeZoomDialog::run(const rc::Resources& resources, FreeZoomData& data, const std::vector<DialogRange>& ranges,
                         QWidget* parent) {
    FreeZoomDialog dialog(resources, data, ranges, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    data = dialog.result();
    return true;
}

FreeZoomDialog::FreeZoomDialog(const rc::Resources& resources, const FreeZoomData& initial,
                               std::vector<DialogRange> ranges, QWidget* parent)
    : QDialog(parent), resources_(resources), ranges_(std::move(ranges)), accepted_(initial) {
    const int id = dlg::FreeZoom;
    auto t = [&](int control) { return qs(resources.dialogText(id, control)); };
    setWindowTitle(t(dlg::Caption));
    setObjectName("FreeZoomDialog");

    // The boxes start with the caller's factors, e.g. 1.25 shown as "1.25", and accepted_ also
    // starts as the caller's data.
    xEdit_ = new QLineEdit(factorText(initial.x), this);
    xEdit_->setObjectName(QString("control%1").arg(dlg::FreeZoomX));
    yEdit_ = new QLineEdit(factorText(initial.y), this);
    yEdit_->setObjectName(QString("control%1").arg(dlg::FreeZoomY));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(t(dlg::Ok), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QPushButton* defaults = buttons->addButton(t(dlg::FreeZoomDefault), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QString("control%1").arg(dlg::FreeZoomDefault));
    buttons->addButton(t(dlg::Cancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FreeZoomDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The reset only rewrites the boxes; nothing is stored until OK passes, so Cancel after it
    // keeps the original factors.
    connect(defaults, &QPushButton::clicked, this, [this] {
        xEdit_->setText(factorText(1.0));
        yEdit_->setText(factorText(1.0));
    });

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(t(dlg::FreeZoomXLabel), this), 0, 0);
    layout->addWidget(xEdit_, 0, 1);
    layout->addWidget(new QLabel(t(dlg::FreeZoomYLabel), this), 1, 0);
    layout->addWidget(yEdit_, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

QLineEdit* FreeZoomDialog::editFor(int controlId) const {
    if (controlId == dlg::FreeZoomX) return xEdit_;
    if (controlId == dlg::FreeZoomY) return yEdit_;
    return nullptr;
}

bool FreeZoomDialog::readNumber(const QString& text, double& value) { return readDialogNumber(text, value); }

QString FreeZoomDialog::rangeProblem(const rc::Resources& resources, const QString& text, const DialogRange& range) {
    return korva::rangeProblem(resources, text, range);
}

void FreeZoomDialog::accept() {
    // The lambda maps a range's control id to its box, and to nullptr for ids this dialog lacks; a
    // failed range check returns before anything is read.
    if (!checkDialogRanges(this, resources_, ranges_, [this](int id) { return editFor(id); })) return;
    FreeZoomData chosen;
    // Text can still fail here when no range covers that box; the dialog then stays open without a
    // message.
    if (!readNumber(xEdit_->text(), chosen.x) || !readNumber(yEdit_->text(), chosen.y)) return;
    accepted_ = chosen;
    QDialog::accept();
}

} // namespace korva
