#pragma once
// The status bar's panes: the message pane, five panes the view writes (prompt, keyboard
// entry, coordinates, angle label, angle) and the CAPS, NUM and SCRL indicators.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QLabel>
#include <QObject>
#include <QVector>

class QStatusBar;

namespace korva {

class StatusPanes : public QObject {
    Q_OBJECT
public:
    StatusPanes(QStatusBar* bar, const rc::Resources& resources);

    void setText(int pane, const QString& text);
    // Every pane back to the text it started with: what a pattern window wrote belongs to it
    // and goes when no window is left.
    void reset();
    QString text(int pane) const;
    void setInfo(int pane, int width, PaneStyle style);
    int paneCount() const { return static_cast<int>(panes_.size()); }
    QLabel* pane(int index) const { return index >= 0 && index < panes_.size() ? panes_[index] : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshIndicators();

    QStatusBar* bar_;
    QVector<QLabel*> panes_;
    QVector<QString> initial_;
    QLabel* caps_ = nullptr;
    QLabel* num_ = nullptr;
    QLabel* scroll_ = nullptr;
    bool capsOn_ = false;
    bool numOn_ = false;
    bool scrollOn_ = false;
};

} // namespace korva
