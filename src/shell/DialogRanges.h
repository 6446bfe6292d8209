#pragma once
// The standard range check of the parameter dialogs: numbers read without regard to the
// locale, and one message for a value outside its range, in the language in force.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace korva {

// A decimal number with '.' (blanks around it allowed); false when the text holds no finite number.
bool readDialogNumber(const QString& text, double& value);
// A limit as the message shows it: no trailing zeros.
QString dialogNumberText(double value);
// The message for a text outside its range, empty when the value is fine.
QString rangeProblem(const rc::Resources& resources, const QString& text, const DialogRange& range);
// Checks every range on the edit `editFor` gives for its control; at the first bad value shows
// the message, selects the field and returns false, so the dialog stays open.
bool checkDialogRanges(QWidget* dialog, const rc::Resources& resources, const std::vector<DialogRange>& ranges,
                       const std::function<QLineEdit*(int)>& editFor);

} // namespace korva
