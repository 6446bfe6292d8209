#pragma once
// The one shape of the program's parameter dialogs: a modal form over a plain data struct,
// with groups of radio buttons and labelled number boxes bound to the struct's members, notes,
// OK (and Cancel), and the standard range check of the number boxes on OK. A dialog is a few
// lines that add its controls by resource id; the form knows nothing of what the values mean
// (the logic beside each data struct decides that) and writes the struct only when OK passes
// every check, so a cancelled or refused form leaves the data as it was.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QButtonGroup;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace korva {

// A decimal number with '.' (blanks around it allowed), whatever the locale; false when the
// text holds no finite number.
bool readDialogNumber(const QString& text, double& value);
// A number as the boxes and the range messages show it: no trailing zeros.
QString dialogNumberText(double value, int significantDigits = 15);
// The message for a box text that is not a number in [range.minimum, range.maximum] (a whole
// one for an integer range), in the interface language; empty when the text is fine.
QString rangeProblem(const rc::Resources& resources, const QString& text, const DialogRange& range);

class ParameterForm : public QDialog {
    Q_OBJECT
  public:
    enum class Buttons { OkCancel, OkOnly };

    // An empty form titled with the caption of dialog `dialogId` of the resource set, whose
    // texts its controls take.
    ParameterForm(const rc::Resources& resources, int dialogId, const QString& objectName, QWidget* parent,
                  Buttons buttons = Buttons::OkCancel);

    // A titled group of radio buttons, one per control, side by side with the group added
    // before it; `index` is the position of the chosen one in `controls`.
    void addChoice(int titleControl, std::initializer_list<int> controls, int& index);
    // A labelled box for a number, shown with `significantDigits` digits at most.
    void addNumber(int labelControl, int control, double& value, int significantDigits = 15);
    // A labelled box that takes digits only.
    void addWholeNumber(int labelControl, int control, int& value);
    // A line of text across the form (a note on a range).
    void addNote(int control);
    // A button beside OK and Cancel that puts `values` into the number boxes of their controls.
    void addResetButton(int control, std::vector<std::pair<int, double>> values);
    // The checks OK runs, in order, on the boxes of their controls; the first that fails shows
    // its message and keeps the form open on that box.
    void setRanges(std::vector<DialogRange> ranges);

    // Shows the form modally: true on OK, with the bound data holding the accepted values.
    bool run();

    void accept() override;

  private:
    struct NumberField {
        int control = 0;
        QLineEdit* edit = nullptr;
        double* real = nullptr; // one of the two is set
        int* whole = nullptr;
        int significantDigits = 15;
    };
    struct ChoiceField {
        QButtonGroup* group = nullptr;
        int* index = nullptr;
    };

    QString text(int control) const;
    QGridLayout& fieldGrid();
    QLineEdit* addEdit(int labelControl, int control, const QString& shown);
    NumberField* fieldFor(int control);

    const rc::Resources& resources_;
    int dialogId_;
    std::vector<DialogRange> ranges_;
    std::vector<NumberField> numbers_;
    std::vector<ChoiceField> choices_;
    QVBoxLayout* layout_ = nullptr;
    // The row the next group joins and the grid the next box joins; a new one starts when the
    // other kind came last.
    QHBoxLayout* groupRow_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace korva
