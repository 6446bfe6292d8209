#include "shell/CChildFrame.h"

#include "settings/ColourSettings.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/CommandIcons.h"
#include "shell/PublishBar.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace korva {

namespace {
int documentNumber = 0;
// What the client area of a new pattern window asks for.
const QSize DefaultPatternSize(760, 540);
} // namespace

RulerSplitter::RulerSplitter(QWidget* parent) : QWidget(parent) {
    setObjectName("RulerSplitter");
    // Created in pane order: corner, horizontal ruler, vertical ruler; the view comes last.
    corner_ = new CRulerCornerView(this);
    horizontal_ = new CRulerView(this);
    horizontal_->orientation = CRulerView::Horizontal;
    vertical_ = new CRulerView(this);
    vertical_->orientation = CRulerView::Vertical;
}

void RulerSplitter::setViewPane(QWidget* view) {
    view_ = view;
    corner_->setFocusPane(view);
    horizontal_->setFocusPane(view);
    vertical_->setFocusPane(view);
    layoutPanes();
}

void RulerSplitter::setRulerLayout(bool show, bool remember) {
    rulerSize_ = show ? 16 : 0;
    paneGap_ = show ? 3 : 1;
    if (remember) rulersShown = show ? 1 : 0;
    layoutPanes();
}

QSize RulerSplitter::sizeHint() const {
    // The size of a pattern window that is not maximised: room for a useful part of the
    // pattern, and for several windows cascaded on a common screen.
    return {DefaultPatternSize.width(), DefaultPatternSize.height()};
}

QSize RulerSplitter::minimumSizeHint() const {
    // The rulers and a view of some use: enough to see a grid square and scroll.
    const int start = rulerSize_ + paneGap_;
    return {start + 120, start + 90};
}

void RulerSplitter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPanes();
}

void RulerSplitter::layoutPanes() {
    const int start = rulerSize_ + paneGap_;
    const int restWidth = std::max(0, width() - start);
    const int restHeight = std::max(0, height() - start);
    corner_->setGeometry(0, 0, rulerSize_, rulerSize_);
    horizontal_->setGeometry(start, 0, restWidth, rulerSize_);
    vertical_->setGeometry(0, start, rulerSize_, restHeight);
    // A pane of no size is hidden so that it neither paints nor takes a click.
    const bool shown = rulerSize_ > 0;
    corner_->setVisible(shown);
    horizontal_->setVisible(shown);
    vertical_->setVisible(shown);
    if (view_) view_->setGeometry(start, start, restWidth, restHeight);
}

CChildFrame::CChildFrame(CMainFrame& frame, const QString& path, bool keepIfRefused)
    : frame_(frame), openedPath_(path), keepIfRefused_(keepIfRefused) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());
    host_ = std::make_unique<QtViewHost>(frame, *this);
    view_ = std::make_unique<CMyView>(document_, *host_, machineFamilyOf(AppBuild::machineFamily));
    splitter_ = new RulerSplitter(this);
    widget_ = new PatternWidget(*view_, frame, splitter_);
    // No frame around the view: its first pixel column and row line up with the rulers'.
    widget_->setFrameShape(QFrame::NoFrame);
    splitter_->setViewPane(widget_);
    setWidget(splitter_);
    // The rulers stay hidden until the view's initial update asks for them.
    splitter_->setRulerLayout(false, false);
    widget_->setFocus();
    document_.OnNewDocument();
    // The file itself is read by the pattern window's open logic; the path is kept for it.
    if (!path.isEmpty()) document_.Serialize(true, path.toStdString());
    documentNumber_ = ++documentNumber;
    setWindowTitle(path.isEmpty() ? QString("My%1").arg(documentNumber_) : QFileInfo(path).fileName());
    resize(sizeHint());
}

CChildFrame::~CChildFrame() {
    // The widget refers to the view; it goes first.
    delete splitter_;
}

void CChildFrame::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (!initialUpdateDone_) {
        initialUpdateDone_ = true;
        if (openedPath_.isEmpty()) {
            initialUpdate();
        } else {
            // Reading the file may tell the quilter why it failed, in a modal box. Its event
            // loop must not run inside the showing of the main window and its bars, which it
            // could change under that showing; it runs once the showing is done, before the
            // first paint.
            QMetaObject::invokeMethod(this, &CChildFrame::initialUpdate, Qt::QueuedConnection);
        }
    }
}

void CChildFrame::initialUpdate() {
    view_->onInitialUpdate();
    if (!openedPath_.isEmpty() && !view_->files().state().hasFile) refused();
}

void CChildFrame::refused() {
    // The window has said why it could not read its file. A recent file that is gone leaves
    // the list, so it is not offered again.
    if (!QFileInfo::exists(openedPath_)) frame_.removeRecentFile(openedPath_);
    if (keepIfRefused_) {
        // The program's first window stays, unbound: it must not carry the file's name, or a
        // later Save would seem to write over that file.
        setWindowTitle(QString("My%1").arg(documentNumber_));
        return;
    }
    // Nothing was opened, so no window stays.
    close();
}

void CChildFrame::closeAnswered() {
    answered_ = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // Unsaved work is never lost without asking; a cancelled or failed save keeps the window.
    if (view_ && !answered_ && !view_->saveModified()) {
        event->ignore();
        return;
    }
    // What the pointer had under way is left as any other route leaves it.
    if (view_) view_->onClose();
    QMdiSubWindow::closeEvent(event);
}

void CChildFrame::showRulers(bool show) { splitter_->setRulerLayout(show, true); }

void CChildFrame::updateRulers(const RulerUpdate& update) {
    splitter_->horizontalRuler().updateRuler(update);
    splitter_->verticalRuler().updateRuler(update);
    splitter_->setRulerLayout(splitter_->rulersShown != 0, false);
}

void CChildFrame::showSettingsInBar(PublishBar&) {
    // Until its first paint a window has no setting of its own: it takes the bar's then (the
    // machine and grid kept from the last run, or chosen since). Showing its constructor
    // defaults now would overwrite that choice before it is read.
    if (view_->machine().state().settingsPending) return;
    view_->machine().showSettingsOnBar();
}

void CChildFrame::onBarChanged(BarCombo combo, int) {
    switch (combo) {
    case BarCombo::Machine: view_->machine().applyMachineType(); break;
    case BarCombo::GridSystem: view_->machine().applyGridSystem(); break;
    case BarCombo::Format: view_->machine().applyOutputFormat(); break;
    case BarCombo::Precision: view_->machine().applyOutputPrecision(); break;
    case BarCombo::GridPrecision: view_->machine().applyGridPrecision(); break;
    }
}

bool CChildFrame::onCommand(CommandId id) {
    if (view_->commandState(id)) return view_->onCommand(id);
    int code = -1;
    if (id == CommandId::LanguageEnglish) code = Language::English;
    if (id == CommandId::LanguageChinese) code = Language::Chinese;
    if (id == CommandId::LanguageSpanish) code = Language::Spanish;
    if (code < 0) return false;
    if (auto message = frame_.app().settings().chooseNextLanguage(code, frame_.app().languageCode())) {
        host_->messageBox(*message, MessageButtons::Ok);
    }
    return true;
}

std::optional<CommandState> CChildFrame::commandState(CommandId id) const {
    if (auto state = view_->commandState(id)) return CommandState{state->enabled, state->checked};
    const int language = frame_.app().languageCode();
    switch (id) {
    case CommandId::LanguageEnglish: return CommandState{true, language == Language::English};
    case CommandId::LanguageChinese: return CommandState{true, language == Language::Chinese};
    case CommandId::LanguageSpanish: return CommandState{true, language == Language::Spanish};
    default: return std::nullopt;
    }
}

} // namespace korva
