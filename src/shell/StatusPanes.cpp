/*
 * Builds the status bar's six text panes and three lock-key indicators, and keeps each pane's
 * first text so that reset can restore it. Panes are addressed by index; setText and setInfo
 * ignore an index for which pane() gives null, and text then gives an empty string. The first pane
 * stretches at the left while the others are permanent widgets on the right. The lock indicators
 * are enabled or greyed from flags that an application-wide event filter toggles on each lock-key
 * press.
 */
#include "shell/StatusPanes.h"

#include "shell/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStatusBar>

#include <algorithm>

namespace korva {

StatusPanes::StatusPanes(QStatusBar* bar, const rc::Resources& resources) : QObject(bar), bar_(bar) {
    const struct {
        QString initial;
        int width;
        PaneStyle style;
    } layout[] = {
        {qs(resources.string(57345)), 200, PaneStyle::Stretch},
        {qs(resources.string(2002)), 100, PaneStyle::NoBorders},
        {qs(resources.string(2003)), 140, PaneStyle::Normal},
        {QStringLiteral("x=10,y=10"), 140, PaneStyle::Normal},
        {qs(resources.string(2005)), 30, PaneStyle::NoBorders},
        {qs(resources.string(2006)), 40, PaneStyle::Normal},
    };
    // Six matches the layout table; panes_ and initial_ grow in step, so index i names the same
    // pane in both.
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(layout[i].initial, bar);
        label->setObjectName(QString("pane%1").arg(i));
        panes_.push_back(label);
        initial_.push_back(layout[i].initial);
        if (i == 0) {
            // Stretch factor 1 lets the first pane take all the width the permanent panes leave.
            bar->addWidget(label, 1);
        } else {
            bar->addPermanentWidget(label);
        }
        // setInfo runs after the label holds its text, because a fixed-width pane measures that
        // text.
        setInfo(i, layout[i].width, layout[i].style);
    }
    auto indicator = [&](int id) {
        auto* label = new QLabel(qs(resources.string(id)), bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // An indicator is as wide as its text plus 10 pixels.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 10);
        bar->addPermanentWidget(label);
        return label;
    };
    caps_ = indicator(59137);
    num_ = indicator(59138);
    scroll_ = indicator(59139);
    refreshIndicators();
    // The lock keys' state is followed from the key presses the program sees.
    qApp->installEventFilter(this);
}

void StatusPanes::setText(int pane, const QString& value) {
    if (QLabel* label = this->pane(pane)) label->setText(value);
}

void StatusPanes::reset() {
    for (int i = 0; i < panes_.size(); ++i) panes_[i]->setText(initial_[i]);
}

QString StatusPanes::text(int pane) const {
    const QLabel* label = this->pane(pane);
    return label ? label->text() : QString();
}

void StatusPanes::setInfo(int pane, int width, PaneStyle style) {
    QLabel* label = this->pane(pane);
    if (!label) return;
    // A stretching pane gets only a minimum width, since the bar widens it.
    if (style == PaneStyle::Stretch) {
        label->setMinimumWidth(width);
        label->setFrameStyle(QFrame::NoFrame);
    } else {
        // A pane never cuts its own text: a translation may be wider than the pane was planned for.
        const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 8;
        // Example: a pane planned at 30 pixels whose text is 40 wide is fixed at 48.
        label->setFixedWidth(std::max(width, needed));
        label->setFrameStyle(style == PaneStyle::NoBorders ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
    }
}

bool StatusPanes::eventFilter(QObject* watched, QEvent* event) {
    // Each key press reaches the filter once at its window and again on every widget it
    // travels through; count it at the window only.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeated presses are ignored, so holding a lock key down toggles its flag once.
        if (!key->isAutoRepeat()) {
            switch (key->key()) {
            case Qt::Key_CapsLock: capsOn_ = !capsOn_; refreshIndicators(); break;
            case Qt::Key_NumLock: numOn_ = !numOn_; refreshIndicators(); break;
            case Qt::Key_ScrollLock: scrollOn_ = !scrollOn_; refreshIndicators(); break;
            default: break;
            }
        }
    }
    // The event is never consumed here; the base class's answer lets it go on to its target.
    return QObject::eventFilter(watched, event);
}

void StatusPanes::refreshIndicators() {
    caps_->setEnabled(capsOn_);
    num_->setEnabled(numOn_);
    scroll_->setEnabled(scrollOn_);
}

} // namespace korva
