/*
 * Provides number reading and writing with no regard to the user's locale, plus the message for an
 * out-of-range field. checkDialogRanges walks the range list and stops at the first field whose
 * text fails.
 */
#include "shell/DialogRanges.h"

#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

#include <cmath>

namespace korva {

bool readDialogNumber(const QString& text, double& value) {
    bool ok = false;
    // The C locale always reads '.' as the decimal point, so "1,5" fails in every language.
    const double read = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(read)) return false;
    value = read;
    return true;
}

QString dialogNumberText(double value) { return QString::number(value, 'g', 15); }

QString rangeProblem(const rc::Resources& resources, const QString& text, const DialogRange& range) {
    double value = 0.0;
    const bool number = readDialogNumber(text, value);
    // With a range of 1 to 10 that is integer, "3.5" is a number but not whole, so it gets the
    // integer message; "10" passes because both limits are included.
    const bool whole = number && std::trunc(value) == value;
    if (number && value >= range.minimum && value <= range.maximum && (!range.integer || whole)) return {};
    // Language code 0 selects the built-in message texts; any other code gives English.
    const bool builtIn = resources.languageCode() == 0;
    const QString low = dialogNumberText(range.minimum);
    const QString high = dialogNumberText(range.maximum);
    if (range.integer) {
        return builtIn ? QString::fromUtf8("请输入介于 %1 和 %2 之间的整数。").arg(low, high)
                       : QString("Please enter an integer between %1 and %2.").arg(low, high);
    }
    return builtIn ? QString::fromUtf8("请输入介于 %1 和 %2 之间的数。").arg(low, high)
                   : QString("Please enter a number between %1 and %2.").arg(low, high);
}

bool checkDialogRanges(QWidget* dialog, const rc::Resources& resources, const std::vector<DialogRange>& ranges,
                       const std::function<QLineEdit*(int)>& editFor) {
    for (const DialogRange& range : ranges) {
        QLineEdit* edit = editFor(range.controlId);
        // A range whose control has no edit in this dialog is skipped; the order of the list
        // decides which bad field is reported first.
        if (!edit) continue;
        const QString problem = rangeProblem(resources, edit->text(), range);
        if (!problem.isEmpty()) {
            QMessageBox::warning(dialog, dialog->windowTitle(), problem);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    return true;
}

} // namespace korva
