#pragma once
// The free-zoom dialog (template 143): one zoom factor per axis and a button that puts both
// back to 1. It shows and edits a FreeZoomData; the view decides what the factors do.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QDialog>

#include <vector>

class QLineEdit;

namespace korva {

class FreeZoomDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog over `parent` with `data` filled in. On OK every range is checked in
    // order; a field outside its range shows the range message and keeps the dialog open on
    // that field. True on OK, with `data` holding the accepted factors.
    static bool run(const rc::Resources& resources, FreeZoomData& data, const std::vector<DialogRange>& ranges,
                    QWidget* parent);

    FreeZoomDialog(const rc::Resources& resources, const FreeZoomData& initial, std::vector<DialogRange> ranges,
                   QWidget* parent);
    FreeZoomData result() const { return accepted_; }

    void accept() override;

    // The message for a field text that is not a number in [range.minimum, range.maximum],
    // in the interface language; empty when the text is acceptable.
    static QString rangeProblem(const rc::Resources& resources, const QString& text, const DialogRange& range);
    // A field's text read as a number the way the dialog reads it: C-locale decimal, blanks
    // around it allowed. False when it is no number.
    static bool readNumber(const QString& text, double& value);

private:
    QLineEdit* editFor(int controlId) const;

    const rc::Resources& resources_;
    std::vector<DialogRange> ranges_;
    QLineEdit* xEdit_ = nullptr;
    QLineEdit* yEdit_ = nullptr;
    FreeZoomData accepted_;
};

} // namespace korva
