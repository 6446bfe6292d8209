#pragma once
// The curve-parameters dialog (template 147): the direction of the first arch, the chord and
// the height of the arches of the wave and arch tools, in the unit of the view's setting. It
// shows and edits a CurveParameters; the view converts, limits and stores the values.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QLineEdit;

namespace korva {

class CurveParametersDialog : public QDialog {
    Q_OBJECT
  public:
    // Shows the dialog over `parent` with `data` filled in. On OK every range is checked in
    // order; a field outside its range shows the range message and keeps the dialog open on
    // that field. True on OK, with `data` holding the accepted values.
    static bool run(const rc::Resources& resources, CurveParameters& data,
                    const std::vector<DialogRange>& ranges, QWidget* parent);

    CurveParametersDialog(const rc::Resources& resources, const CurveParameters& initial,
                          std::vector<DialogRange> ranges, QWidget* parent);
    CurveParameters result() const { return accepted_; }

    void accept() override;

    // The message for a field text that is not a number in [range.minimum, range.maximum]
    // (a whole one for an integer range), in the interface language; empty when it is fine.
    static QString rangeProblem(const rc::Resources& resources, const QString& text,
                                const DialogRange& range);

  private:
    QLineEdit* editFor(int controlId) const;

    const rc::Resources& resources_;
    std::vector<DialogRange> ranges_;
    QButtonGroup* direction_ = nullptr;
    QLineEdit* chordEdit_ = nullptr;
    QLineEdit* heightEdit_ = nullptr;
    CurveParameters accepted_;
};

} // namespace korva
