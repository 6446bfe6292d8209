/*
 * Builds the About box from the About dialog's resource texts and the version text it is given.
 * The program icon, title, version and OK button sit in a grid above the two word-wrapped
 * warnings, which span its full width.
 */
#include "shell/AboutDialog.h"

#include "resources/DialogIds.h"
#include "shell/CommandIcons.h"
#include "shell/QtText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace korva {

AboutDialog::AboutDialog(const rc::Resources& resources, const QString& versionText, QWidget* parent)
    : QDialog(parent) {
    // Looks up one control's text in the About dialog resource and converts it to a QString.
    auto t = [&](int control) { return qs(resources.dialogText(dlg::About, control)); };
    setWindowTitle(t(dlg::Caption));
    setObjectName("AboutDialog");

    auto* icon = new QLabel(this);
    icon->setObjectName("control1157");
    icon->setPixmap(programIcon().pixmap(48, 48));
    auto* title = new QLabel(t(dlg::AboutTitle), this);
    title->setTextFormat(Qt::PlainText);
    QFont big = title->font();
    big.setBold(true);
    // The title is bold and 1.3 times the label's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    auto* version = new QLabel(versionText, this);
    version->setObjectName("control1158");
    auto* rights = new QLabel(t(dlg::AboutRights), this);
    auto* warning1 = new QLabel(t(dlg::AboutWarning1), this);
    auto* warning2 = new QLabel(t(dlg::AboutWarning2), this);
    for (QLabel* label : {warning1, warning2}) label->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    // When the resource has no text for the button, it falls back to "OK".
    QPushButton* ok = buttons->addButton(t(dlg::Ok).isEmpty() ? QStringLiteral("OK") : t(dlg::Ok), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 and 1 of the first column, beside the title and rights lines.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(version, 0, 2, Qt::AlignRight);
    layout->addWidget(rights, 1, 1);
    layout->addWidget(buttons, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(warning1, 2, 0, 1, 3);
    layout->addWidget(warning2, 3, 0, 1, 3);
    // Only column 1 stretches, which pushes the version and the button to the right edge as the
    // dialog widens.
    layout->setColumnStretch(1, 1);
    setMinimumWidth(520);
}

} // namespace korva
