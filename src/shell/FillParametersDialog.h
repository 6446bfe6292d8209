#pragma once
// The close-stitch and tatami parameters dialog (template 216): the rung density in whole
// units of 1/64 inch and the stitch step, each with a note of its range. It shows and edits a
// FillParametersData; the view decides what the values do.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QDialog>

#include <vector>

class QLineEdit;

namespace korva {

class FillParametersDialog : public QDialog {
    Q_OBJECT
  public:
    // Shows the dialog over `parent` with `data` filled in. On OK every range is checked in
    // order; a field outside its range shows the range message and keeps the dialog open on
    // that field. True on OK, with `data` holding the accepted values.
    static bool run(const rc::Resources& resources, FillParametersData& data,
                    const std::vector<DialogRange>& ranges, QWidget* parent);

    FillParametersDialog(const rc::Resources& resources, const FillParametersData& initial,
                         std::vector<DialogRange> ranges, QWidget* parent);
    FillParametersData result() const { return accepted_; }

    void accept() override;

    // The message for a field text that is not a number in [range.minimum, range.maximum]
    // (a whole one when the range asks for it), in the interface language; empty when the
    // text is acceptable.
    static QString rangeProblem(const rc::Resources& resources, const QString& text,
                                const DialogRange& range);
    // The stitch step as the edit box shows it: 2.5 as "2.5", 4.0 as "4".
    static QString stepText(double value);

  private:
    QLineEdit* editFor(int controlId) const;

    const rc::Resources& resources_;
    std::vector<DialogRange> ranges_;
    QLineEdit* densityEdit_ = nullptr;
    QLineEdit* stepEdit_ = nullptr;
    FillParametersData accepted_;
};

} // namespace korva
