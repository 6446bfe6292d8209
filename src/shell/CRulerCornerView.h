#pragma once
// The square where the two rulers meet, at the top left of a pattern window. It draws
// nothing: only its window background shows. Like the rulers it never keeps the keyboard
// focus.

#include <QPointer>
#include <QWidget>

namespace korva {

class CRulerCornerView : public QWidget {
    Q_OBJECT
public:
    explicit CRulerCornerView(QWidget* parent = nullptr);

    // The pane that gets the keyboard focus should the corner receive it.
    void setFocusPane(QWidget* pane) { focusPane_ = pane; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<QWidget> focusPane_;
};

} // namespace korva
