#pragma once
// A pattern window: the document, its view logic and the widget that shows the view's
// backing image in a scroll area. The rulers join it in a later step.

#include "model/CMyDoc.h"
#include "shell/CommandTarget.h"
#include "shell/QtViewHost.h"
#include "shell/PatternWidget.h"
#include "view/CMyView.h"

#include <QMdiSubWindow>

#include <memory>

namespace korva {

class CMainFrame;
class PublishBar;

class CChildFrame : public QMdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    CChildFrame(CMainFrame& frame, const QString& path);
    ~CChildFrame() override;

    CMyView& view() { return *view_; }
    CMyDoc& document() { return document_; }
    PatternWidget& patternWidget() { return *widget_; }
    CMainFrame& mainFrame() { return frame_; }

    // The shared publish bar shows this window's settings; no handler runs.
    void showSettingsInBar(PublishBar& bar);
    // A selection the user made on the publish bar while this window is active.
    void onBarChanged(BarCombo combo, int index);

    bool onCommand(int id) override;
    std::optional<CommandState> commandState(int id) const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CMainFrame& frame_;
    CMyDoc document_;
    std::unique_ptr<QtViewHost> host_;
    CMyView* view_ = nullptr;
    std::unique_ptr<CMyView> ownedView_;
    PatternWidget* widget_ = nullptr;
    bool initialUpdateDone_ = false;
};

} // namespace korva
