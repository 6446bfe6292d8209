// The parameter dialogs as a quilter meets them: boxes filled from the data, the range
// message on a bad value with the dialog kept open on that box, the data written only on an
// accepted OK.

#include "resources/DialogIds.h"
#include "shell/ParameterDialogs.h"
#include "shell/ParameterForm.h"
#include "shell/WidgetApplication.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

#include <gtest/gtest.h>

#include <iterator>

#include <functional>
#include <string>

namespace korva {
namespace {

using shell_test::ensureApplication;

// The built-in texts with the English range messages, which come from the set in force.
const rc::Resources& englishMessages() {
    // Only the two range messages are replaced. %1 and %2 receive the lower and upper limits, as
    // the expected texts in the range test show.
    static const rc::StringEntry strings[] = {{2114, "Please enter an integer between %1 and %2."},
                                              {2115, "Please enter a number between %1 and %2."}};
    // The lambda runs once, on the first call. It copies the built-in set and points its strings
    // at the static array, which has to outlive the set because the set keeps only a pointer and a
    // count.
    static const rc::ResourceSet set = [] {
        rc::ResourceSet copy = rc::builtinResources();
        copy.languageCode = 1;
        copy.strings = strings;
        copy.stringCount = std::size(strings);
        return copy;
    }();
    // The Resources are built once over the static set and handed out by reference, so every
    // caller shares the same object.
    static const rc::Resources resources(set);
    return resources;
}

QLineEdit* box(QDialog& dialog, int control) {
    // The dialogs name each control "control" followed by its id, so a control id from dlg finds
    // its widget. The result is null when no such line edit exists.
    return dialog.findChild<QLineEdit*>(QString("control%1").arg(control));
}

QRadioButton* radio(QDialog& dialog, int control) {
    return dialog.findChild<QRadioButton*>(QString("control%1").arg(control));
}

QPushButton* button(QDialog& dialog, QDialogButtonBox::ButtonRole role) {
    // Takes the first button box in the dialog and returns its first push button with the given
    // role. It returns nullptr when no button has that role, which the pattern test relies on to
    // check that there is no Cancel.
    for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons())
        if (dialog.findChild<QDialogButtonBox*>()->buttonRole(b) == role) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// Clicks OK and answers the message box it brings up, if any: the message's text, empty when
// none came.
QString clickOk(QDialog& dialog) {
    // The variable is static so that the timer lambda, which captures nothing, can write to it. It
    // is cleared on each call, so an earlier message never leaks into the next result.
    static QString message;
    message.clear();
    // A zero-delay single shot runs at the next turn of the event loop. If OK opens a modal
    // message box, that turn comes inside the box's own loop while the box is the active modal
    // widget. If no box comes, the cast fails later and the lambda does nothing.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    // The click is synchronous: when validation shows a message box, the click returns only after
    // the queued lambda has accepted it. By then message holds the box's text.
    button(dialog, QDialogButtonBox::AcceptRole)->click();
    return message;
}

// Opens the dialog with `open` and plays `script` on it; the dialog is cancelled afterwards if
// the script left it open, so a failing script cannot hang the test.
bool play(const std::function<bool()>& open, const std::function<void(QDialog&)>& script) {
    ensureApplication();
    // The timer fires once open() has started the dialog's modal loop, so the active modal widget
    // is the dialog. The script is captured by value.
    QTimer::singleShot(0, [script] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        script(*dialog);
        // Rejecting ends the modal loop, so open() returns false instead of waiting forever.
        if (dialog->isVisible()) dialog->reject();
    });
    // open() blocks until the dialog closes and returns whether it was accepted.
    return open();
}

TEST(ParameterForm, RangeMessagesNameTheLimitsInTheInterfaceLanguage) {
    // The default Resources give the Chinese messages, as the expected texts of the cases marked
    // not English show.
    const rc::Resources chinese;
    struct Case {
        std::string text;
        DialogRange range;
        bool english;
        std::string message; // empty: accepted
    };
    // Each range gives the control, the low and high limits, and whether only whole numbers pass.
    // " 2.5 " passes after trimming, and "6" passes because the upper limit is included. "6.01",
    // "2,5", an empty text and "inf" all fail. The limits print in their shortest form, so 2.0
    // shows as "2" and 0.001 stays as it is.
    const Case cases[] = {
        {"12", {1, 1, 64, true}, false, ""},
        {" 2.5 ", {1, 2.0, 6.0, false}, true, ""},
        {"6", {1, 2.0, 6.0, false}, true, ""},
        {"6.01", {1, 2.0, 6.0, false}, true, "Please enter a number between 2 and 6."},
        {"2,5", {1, 2.0, 6.0, false}, true, "Please enter a number between 2 and 6."},
        {"", {1, 0.001, 500.0, false}, true, "Please enter a number between 0.001 and 500."},
        {"inf", {1, 0.0, 250.0, false}, true, "Please enter a number between 0 and 250."},
        {"12.5", {1, 1, 64, true}, true, "Please enter an integer between 1 and 64."},
        {"12.5", {1, 1, 64, true}, false, "请输入介于 1 和 64 之间的整数。"},
        {"0", {1, 2.0, 6.0, false}, false, "请输入介于 2 和 6 之间的数。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The case's flag chooses the English or the Chinese set. An empty result means the text
        // is accepted.
        const QString problem = rangeProblem(c.english ? englishMessages() : chinese, QString::fromStdString(c.text),
                                             c.range);
        EXPECT_EQ(problem.toStdString(), c.message);
    }
}

TEST(ParameterForm, OkTakesTheBoxesAndTheChoiceIntoTheData) {
    const rc::Resources resources;
    // The initial values, direction 0 with chord 20.5 and height 5.0, are what the boxes must show
    // when the dialog opens.
    CurveParameters data{0, 20.5, 5.0};
    const bool accepted = play(
        [&] { return runCurveParametersDialog(resources, data, {}, nullptr); },
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "CurveParametersDialog");
            EXPECT_EQ(box(dialog, dlg::CurveChord)->text(), "20.5");
            // 5.0 is shown as "5", with no trailing ".0".
            EXPECT_EQ(box(dialog, dlg::CurveHeight)->text(), "5");
            EXPECT_TRUE(radio(dialog, dlg::CurveClockwise)->isChecked());
            radio(dialog, dlg::CurveCounterClockwise)->setChecked(true);
            // Surrounding spaces are trimmed before the number is read, which gives 31.25.
            box(dialog, dlg::CurveChord)->setText(" 31.25 ");
            box(dialog, dlg::CurveHeight)->setText("7");
            // No message came, so OK closes the dialog as accepted and the values go into the
            // data.
            EXPECT_EQ(clickOk(dialog), "");
        });
    EXPECT_TRUE(accepted);
    // The counter-clockwise choice is stored as direction 1.
    EXPECT_EQ(data.direction, 1);
    EXPECT_DOUBLE_EQ(data.chord, 31.25);
    EXPECT_DOUBLE_EQ(data.height, 7.0);
}

TEST(ParameterForm, ABadValueKeepsTheDialogOpenOnItsBoxAndCancelLeavesTheDataAlone) {
    const rc::Resources& resources = englishMessages();
    FillParametersData data{4, 4.0};
    // The ranges are matched to boxes by control id, giving density a whole-number range of 1 to
    // 64 and the stitch step a range of 2 to 6.
    const std::vector<DialogRange> ranges{{dlg::FillDensity, 1, 64, true}, {dlg::FillStitchStep, 2.0, 6.0, false}};
    const bool accepted = play(
        [&] { return runFillParametersDialog(resources, data, ranges, nullptr); },
        [](QDialog& dialog) {
            box(dialog, dlg::FillDensity)->setText("12");
            box(dialog, dlg::FillStitchStep)->setText("9");
            // 12 is within the density range but 9 is above 6. The message names the step's
            // limits, the dialog stays open and the focus moves to the bad box.
            EXPECT_EQ(clickOk(dialog), "Please enter a number between 2 and 6.");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), box(dialog, dlg::FillStitchStep));
            // The first failing check speaks first.
            box(dialog, dlg::FillDensity)->setText("65");
            // Both boxes are now bad, and only the density message appears, with the focus on
            // density.
            EXPECT_EQ(clickOk(dialog), "Please enter an integer between 1 and 64.");
            EXPECT_EQ(dialog.focusWidget(), box(dialog, dlg::FillDensity));
            // Cancel after a refused OK: since the data is written only on an accepted OK, it
            // keeps its initial values.
            button(dialog, QDialogButtonBox::RejectRole)->click();
        });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(data.density, 4);
    EXPECT_EQ(data.stitchStep, 4.0);
}

TEST(ParameterForm, AWholeNumberBoxTakesDigitsOnlyAndABoxWithoutARangeStillNeedsANumber) {
    const rc::Resources resources;
    FillParametersData data{4, 4.0};
    const bool accepted = play(
        [&] { return runFillParametersDialog(resources, data, {}, nullptr); },
        [](QDialog& dialog) {
            QLineEdit* density = box(dialog, dlg::FillDensity);
            int position = 0;
            QString typed = "1a";
            // The validator marks "1a" as Invalid rather than Intermediate, so letters cannot even
            // be typed into a whole-number box.
            EXPECT_EQ(density->validator()->validate(typed, position), QValidator::Invalid);
            box(dialog, dlg::FillStitchStep)->setText("three");
            // "three" is refused even without a range. clickOk returns empty text, yet the dialog
            // stays open with the focus on that box.
            EXPECT_EQ(clickOk(dialog), "");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), box(dialog, dlg::FillStitchStep));
            box(dialog, dlg::FillStitchStep)->setText("3.5");
            // 99999999999 does not fit in an int, so OK has to keep the dialog open here too.
            density->setText("99999999999");
            clickOk(dialog);
            EXPECT_TRUE(dialog.isVisible()) << "a count beyond int accepted";
            density->setText("17");
            // With 17 and 3.5 both valid, OK closes the dialog and play has nothing to cancel.
            clickOk(dialog);
        });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(data.density, 17);
    EXPECT_EQ(data.stitchStep, 3.5);
}

TEST(ParameterForm, TheResetButtonPutsItsValuesIntoTheBoxes) {
    const rc::Resources resources;
    // The y box must show 0.1 when the dialog opens; the reset button then puts 1 into both boxes.
    FreeZoomData data{2.5, 0.1};
    const bool accepted = play(
        [&] { return runFreeZoomDialog(resources, data, {}, nullptr); },
        [](QDialog& dialog) {
            EXPECT_EQ(box(dialog, dlg::FreeZoomY)->text(), "0.1");
            // The reset button is found by its "control" name with the reset id, like the boxes.
            dialog.findChild<QPushButton*>(QString("control%1").arg(dlg::FreeZoomDefault))->click();
            // The reset value 1.0 is shown as "1".
            EXPECT_EQ(box(dialog, dlg::FreeZoomX)->text(), "1");
            EXPECT_EQ(box(dialog, dlg::FreeZoomY)->text(), "1");
            clickOk(dialog);
        });
    EXPECT_TRUE(accepted);
    // OK then writes the reset values into the data, not the initial 2.5 and 0.1.
    EXPECT_EQ(data.x, 1.0);
    EXPECT_EQ(data.y, 1.0);
}

TEST(ParameterForm, ThePatternQuestionAsksForTheMachineOnlyWhereTheBuildServesSeveral) {
    const rc::Resources resources;
    // The same dialog runs twice, once with the machine choice and once without it.
    for (const bool machineChoice : {true, false}) {
        SCOPED_TRACE(machineChoice);
        PatternParameters data;
        data.machineChoice = machineChoice;
        const bool accepted = play(
            [&] { return runPatternParametersDialog(resources, data, nullptr); },
            [&](QDialog& dialog) {
                // The template, and with it the caption, depends on machineChoice. The title must
                // match that template's caption text.
                const int template_ = machineChoice ? dlg::PatternParameters : dlg::PatternParametersGridOnly;
                EXPECT_EQ(dialog.windowTitle().toStdString(), resources.dialogText(template_, dlg::Caption));
                // The machine radio and its group box exist only with machineChoice, which gives
                // two group boxes against one.
                EXPECT_EQ(radio(dialog, dlg::MachineRotatingHead) != nullptr, machineChoice);
                EXPECT_EQ(dialog.findChildren<QGroupBox*>().size(), machineChoice ? 2 : 1);
                // There is no Cancel button, so OK is the only button that closes the dialog.
                EXPECT_EQ(button(dialog, QDialogButtonBox::RejectRole), nullptr);
                if (machineChoice) radio(dialog, dlg::MachineRotatingHead)->setChecked(true);
                radio(dialog, dlg::GridMetric)->setChecked(true);
                clickOk(dialog);
            });
        EXPECT_TRUE(accepted);
        // The rotating-head choice is stored as machine 2, and without a machine choice machine
        // stays 0. GridMetric is stored as grid 1 in both runs.
        EXPECT_EQ(data.machine, machineChoice ? 2 : 0);
        EXPECT_EQ(data.grid, 1);
    }
}

} // namespace
} // namespace korva
