/*
 * Fills the ruler corner with the window background and passes any focus it gets on to the set
 * pane.
 */
#include "shell/CRulerCornerView.h"

namespace korva {

CRulerCornerView::CRulerCornerView(QWidget* parent) : QWidget(parent) {
    setObjectName("RulerCorner");
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void CRulerCornerView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The QPointer is null once the pane is destroyed, so the hand-off is then skipped.
    if (focusPane_) focusPane_->setFocus();
}

} // namespace korva
