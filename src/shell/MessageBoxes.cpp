/*
 * Gives Qt message boxes button texts from the resource strings and builds one plain warning box.
 */
#include "shell/MessageBoxes.h"

#include "resources/MessageStrings.h"
#include "shell/QtText.h"

#include <QAbstractButton>

namespace korva {

void nameMessageButtons(QMessageBox& box, const rc::Resources& resources) {
    const struct {
        QMessageBox::StandardButton button;
        int text;
    } names[] = {{QMessageBox::Yes, MessageString::ButtonYes},
                 {QMessageBox::No, MessageString::ButtonNo},
                 {QMessageBox::Cancel, MessageString::ButtonCancel},
                 {QMessageBox::Ok, MessageString::ButtonOk}};
    for (const auto& name : names) {
        // button() returns null for a standard button the box lacks, and that entry is skipped.
        if (QAbstractButton* button = box.button(name.button)) button->setText(qs(resources.string(name.text)));
    }
}

void showWarning(QWidget* parent, const QString& text, const rc::Resources& resources) {
    // Without a parent the title is empty.
    QMessageBox box(QMessageBox::Warning, parent ? parent->windowTitle() : QString(), text, QMessageBox::Ok, parent);
    nameMessageButtons(box, resources);
    box.exec();
}

} // namespace korva
