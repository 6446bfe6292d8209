/*
 * Implements the shared parameter form, along with the number reading, number showing and range
 * messages that it and FreeZoomDialog use. The constructor puts the button box into a vertical
 * layout; each add call then inserts its group row or field grid just above the buttons and
 * records a pointer to the caller's variable. accept runs the range checks, then reads every box,
 * and only when all succeed writes the numbers and choices through those pointers, so the bound
 * variables must outlive run().
 */
#include "shell/ParameterForm.h"

#include "resources/DialogIds.h"
#include "resources/MessageStrings.h"
#include "shell/MessageBoxes.h"
#include "shell/QtText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <utility>

namespace korva {

bool readDialogNumber(const QString& text, double& value) {
    bool ok = false;
    // Only the C locale is used, so "2,5" is refused even where the system writes decimals with a
    // comma. Text that parses as infinity or NaN is refused too, and value is left untouched on
    // any failure.
    const double read = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(read)) return false;
    value = read;
    return true;
}

QString dialogNumberText(double value, int significantDigits) {
    return QString::number(value, 'g', significantDigits);
}

QString rangeProblem(const rc::Resources& resources, const QString& text, const DialogRange& range) {
    double value = 0.0;
    const bool number = readDialogNumber(text, value);
    const bool whole = number && std::trunc(value) == value;
    // Example: for a range of 1 to 10 marked integer and the text "2.5", the text reads as a
    // number in range but not a whole one, so the whole-number message is filled with "1" and
    // "10". Unreadable text, including an empty box, always gets a message.
    if (number && value >= range.minimum && value <= range.maximum && (!range.integer || whole)) return {};
    const QString low = dialogNumberText(range.minimum);
    const QString high = dialogNumberText(range.maximum);
    const int message = range.integer ? MessageString::RangeWholeNumber : MessageString::RangeNumber;
    return qs(resources.string(message)).arg(low, high);
}

namespace {

// An empty grid still counts one row.
int nextRow(const QGridLayout& grid) { return grid.count() == 0 ? 0 : grid.rowCount(); }

} // namespace

ParameterForm::ParameterForm(const rc::Resources& resources, int dialogId, const QString& objectName,
                             QWidget* parent, Buttons buttons)
    : QDialog(parent), resources_(resources), dialogId_(dialogId) {
    setWindowTitle(text(dlg::Caption));
    setObjectName(objectName);
    buttons_ = new QDialogButtonBox(this);
    QPushButton* ok = buttons_->addButton(text(dlg::Ok), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    if (buttons == Buttons::OkCancel) buttons_->addButton(text(dlg::Cancel), QDialogButtonBox::RejectRole);
    connect(buttons_, &QDialogButtonBox::accepted, this, &ParameterForm::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout_ = new QVBoxLayout(this);
    // The buttons go in first; every later section is inserted at count() - 1 so the buttons stay
    // at the bottom.
    layout_->addWidget(buttons_);
}

QString ParameterForm::text(int control) const { return qs(resources_.dialogText(dialogId_, control)); }

void ParameterForm::addChoice(int titleControl, std::initializer_list<int> controls, int& index) {
    // A group after number boxes starts a new row of groups, and clearing grid_ makes the next box
    // start a new grid below it.
    if (groupRow_ == nullptr) {
        groupRow_ = new QHBoxLayout;
        layout_->insertLayout(layout_->count() - 1, groupRow_);
        grid_ = nullptr;
    }
    auto* box = new QGroupBox(text(titleControl), this);
    auto* boxLayout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    int position = 0;
    for (const int control : controls) {
        auto* radio = new QRadioButton(text(control).trimmed(), box);
        radio->setObjectName(QString("control%1").arg(control));
        // Button ids are positions in controls, so checkedId() is the index to write back; an
        // index of 1 checks the second radio.
        group->addButton(radio, position);
        radio->setChecked(position == index);
        boxLayout->addWidget(radio);
        ++position;
    }
    // An index the group does not have selects the first, as the data's default would.
    if (group->checkedId() < 0 && !group->buttons().isEmpty()) group->buttons().front()->setChecked(true);
    groupRow_->addWidget(box);
    choices_.push_back({group, &index});
}

QGridLayout& ParameterForm::fieldGrid() {
    if (grid_ == nullptr) {
        grid_ = new QGridLayout;
        layout_->insertLayout(layout_->count() - 1, grid_);
        groupRow_ = nullptr;
    }
    return *grid_;
}

QLineEdit* ParameterForm::addEdit(int labelControl, int control, const QString& shown) {
    QGridLayout& grid = fieldGrid();
    // nextRow is needed because rowCount() reports 1 for an empty grid. For example, the first box
    // goes in row 0, its note in row 1 and the next box in row 2.
    const int row = nextRow(grid);
    auto* edit = new QLineEdit(shown, this);
    edit->setObjectName(QString("control%1").arg(control));
    grid.addWidget(new QLabel(text(labelControl), this), row, 0);
    grid.addWidget(edit, row, 1);
    return edit;
}

void ParameterForm::addNumber(int labelControl, int control, double& value, int significantDigits) {
    QLineEdit* edit = addEdit(labelControl, control, dialogNumberText(value, significantDigits));
    numbers_.push_back({control, edit, &value, nullptr, significantDigits});
}

void ParameterForm::addWholeNumber(int labelControl, int control, int& value) {
    QLineEdit* edit = addEdit(labelControl, control, QString::number(value));
    // The box takes digits only; its range is checked on OK.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    numbers_.push_back({control, edit, nullptr, &value, 15});
}

void ParameterForm::addNote(int control) {
    QGridLayout& grid = fieldGrid();
    grid.addWidget(new QLabel(text(control).trimmed(), this), nextRow(grid), 0, 1, 2);
}

void ParameterForm::addResetButton(int control, std::vector<std::pair<int, double>> values) {
    QPushButton* button = buttons_->addButton(text(control), QDialogButtonBox::ResetRole);
    button->setObjectName(QString("control%1").arg(control));
    // The values are moved into the lambda, which outlives this call. A control with no number box
    // is ignored, and each value is shown with its own box's digit count.
    connect(button, &QPushButton::clicked, this, [this, values = std::move(values)] {
        for (const auto& [target, value] : values) {
            if (NumberField* field = fieldFor(target))
                field->edit->setText(dialogNumberText(value, field->significantDigits));
        }
    });
}

void ParameterForm::setRanges(std::vector<DialogRange> ranges) { ranges_ = std::move(ranges); }

ParameterForm::NumberField* ParameterForm::fieldFor(int control) {
    for (NumberField& field : numbers_)
        if (field.control == control) return &field;
    return nullptr;
}

bool ParameterForm::run() { return exec() == QDialog::Accepted; }

void ParameterForm::accept() {
    // Ranges whose control has no number box are skipped, and only the first failing range is
    // reported.
    for (const DialogRange& range : ranges_) {
        const NumberField* field = fieldFor(range.controlId);
        if (field == nullptr) continue;
        const QString problem = rangeProblem(resources_, field->edit->text(), range);
        if (!problem.isEmpty()) {
            showWarning(this, problem, resources_);
            field->edit->setFocus();
            field->edit->selectAll();
            return;
        }
    }
    // Every box must hold a number the data can take before anything is written; a box that
    // no range covers is still refused when it holds none.
    std::vector<double> read(numbers_.size());
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        const NumberField& field = numbers_[i];
        // A whole-number box also needs a value in [0, INT_MAX] so the cast below stays defined; a
        // box that fails gets focus but no message.
        const bool fits = readDialogNumber(field.edit->text(), read[i]) &&
                          (field.whole == nullptr || (read[i] >= 0.0 && read[i] <= std::numeric_limits<int>::max()));
        if (!fits) {
            field.edit->setFocus();
            field.edit->selectAll();
            return;
        }
    }
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        if (numbers_[i].real != nullptr) *numbers_[i].real = read[i];
        if (numbers_[i].whole != nullptr) *numbers_[i].whole = static_cast<int>(read[i]);
    }
    // A group with nothing checked writes 0, since checkedId() is -1 then.
    for (const ChoiceField& choice : choices_) *choice.index = std::max(choice.group->checkedId(), 0);
    QDialog::accept();
}

} // namespace korva
