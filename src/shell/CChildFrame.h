#pragma once
// A pattern window: the document, its view logic and the widget that shows the view's
// backing image in a scroll area, framed by two rulers in a fixed two-by-two layout.

#include "model/CMyDoc.h"
#include "shell/CRulerCornerView.h"
#include "shell/CRulerView.h"
#include "shell/CommandTarget.h"
#include "shell/QtViewHost.h"
#include "shell/PatternWidget.h"
#include "view/CMyView.h"

#include <QMdiSubWindow>

#include <memory>

namespace korva {

class CMainFrame;
class PublishBar;

// The client area of a pattern window: the ruler corner at the top left, the horizontal
// ruler along the top, the vertical ruler down the left and the pattern view in the rest.
// The panes are placed here and nowhere else: there are no handles to drag, so the user
// can neither resize them nor meet a sizing cursor. Hidden rulers take no room, and one
// pixel separates the panes; shown, they are 16 pixels thick with a 3-pixel gap.
class RulerSplitter : public QWidget {
    Q_OBJECT
public:
    explicit RulerSplitter(QWidget* parent = nullptr);

    // The pane in the bottom-right cell; it keeps the keyboard focus.
    void setViewPane(QWidget* view);

    // Sizes the ruler row and column for `show`; only with `remember` does `rulersShown`
    // take the new value, so a later re-application of the remembered layout undoes it.
    void setRulerLayout(bool show, bool remember);

    std::int32_t rulersShown = 0;
    int rulerSize() const { return rulerSize_; }
    int paneGap() const { return paneGap_; }

    // The panes are placed by hand, so no layout tells the window how big it wants to be:
    // without these a cascaded or restored window shrinks to a bare title bar.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CRulerCornerView& corner() { return *corner_; }
    CRulerView& horizontalRuler() { return *horizontal_; }
    CRulerView& verticalRuler() { return *vertical_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanes();

    CRulerCornerView* corner_ = nullptr;
    CRulerView* horizontal_ = nullptr;
    CRulerView* vertical_ = nullptr;
    QWidget* view_ = nullptr;
    int rulerSize_ = 0;
    int paneGap_ = 1;
};

class CChildFrame : public QMdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    // A window opened on `path` that cannot read it closes again after saying why, unless
    // `keepIfRefused` (the first window of the program), which stays with an empty pattern.
    CChildFrame(CMainFrame& frame, const QString& path, bool keepIfRefused = false);
    ~CChildFrame() override;

    CMyView& view() { return *view_; }
    CMyDoc& document() { return document_; }
    PatternWidget& patternWidget() { return *widget_; }
    CMainFrame& mainFrame() { return frame_; }
    RulerSplitter& splitter() { return *splitter_; }

    // Shows or hides the rulers and remembers the choice.
    void showRulers(bool show);
    // Passes what changed in the view to both rulers, then re-applies the remembered layout.
    void updateRulers(const RulerUpdate& update);

    // The shared publish bar shows this window's settings; no handler runs. A window that has
    // not taken the bar's settings yet leaves the bar as it is.
    void showSettingsInBar(PublishBar& bar);
    // A selection the user made on the publish bar while this window is active.
    void onBarChanged(BarCombo combo, int index);

    // Closes without asking: the quilter has answered the save question for this window.
    void closeAnswered();

    bool onCommand(CommandId id) override;
    std::optional<CommandState> commandState(CommandId id) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The view's initial update, which reads the file the window was opened on.
    void initialUpdate();
    // After the window opened on a file could not read it.
    void refused();

    CMainFrame& frame_;
    CMyDoc document_;
    std::unique_ptr<QtViewHost> host_;
    std::unique_ptr<CMyView> view_;
    RulerSplitter* splitter_ = nullptr;
    PatternWidget* widget_ = nullptr;
    bool initialUpdateDone_ = false;
    QString openedPath_;
    bool keepIfRefused_ = false;
    bool answered_ = false;
    int documentNumber_ = 0;
};

} // namespace korva
