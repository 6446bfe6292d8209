#include "shell/CChildFrame.h"

#include "settings/ColourSettings.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/CommandIcons.h"
#include "shell/CommandIds.h"
#include "shell/PublishBar.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>

namespace korva {

namespace {
int documentNumber = 0;

QColor qColour(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
} // namespace

// ---- PatternWidget ----------------------------------------------------------------------

PatternWidget::PatternWidget(CMyView*& view, CMainFrame& frame, QWidget* parent)
    : QAbstractScrollArea(parent), view_(view), frame_(frame) {
    setObjectName("PatternWidget");
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
    // The rulers hear of a scroll with the position from before it, as a scroll message
    // reaches the view before the scrolling happens.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) {
        if (view_) view_->onScroll(ScrollBar::Horizontal);
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) {
        if (view_) view_->onScroll(ScrollBar::Vertical);
    });
}

void PatternWidget::setScrollSizes(int width, int height) {
    scrollWidth_ = std::max(0, width);
    scrollHeight_ = std::max(0, height);
    updateRanges();
}

void PatternWidget::updateRanges() {
    const QSize page = viewport()->size();
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setRange(0, std::max(0, scrollWidth_ - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, scrollHeight_ - page.height()));
}

QPoint PatternWidget::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PatternWidget::scrollToPosition(int x, int y) {
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void PatternWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
}

void PatternWidget::paintEvent(QPaintEvent*) {
    if (view_) view_->applyPendingSettings();
    const QSize size = viewport()->size();
    if (image_.size() != size) image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Until the pattern is painted here, the window shows the fabric.
    image_.fill(qColour(colours().CrBack));
    QPainter painter(viewport());
    painter.drawImage(0, 0, image_);
}

void PatternWidget::mouseMoveEvent(QMouseEvent* event) {
    if (view_) view_->onMouseMove({event->position().toPoint().x(), event->position().toPoint().y()});
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PatternWidget::keyPressEvent(QKeyEvent* event) {
    // Esc in the pattern window brings the main frame back from full screen.
    if (event->key() == Qt::Key_Escape && frame_.isFullScreenMode()) {
        frame_.leaveFullScreen();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PatternWidget::scrollContentsBy(int, int) { viewport()->update(); }

// ---- CChildFrame --------------------------------------------------------------------------

CChildFrame::CChildFrame(CMainFrame& frame, const QString& path) : frame_(frame) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());
    host_ = std::make_unique<QtViewHost>(frame, *this);
    widget_ = new PatternWidget(view_, frame, this);
    setWidget(widget_);
    ownedView_ = std::make_unique<CMyView>(document_, *host_, AppBuild::machineFamily, frame.app().languageCode());
    view_ = ownedView_.get();
    document_.OnNewDocument();
    // The file itself is read by the pattern window's open logic; the path is kept for it.
    if (!path.isEmpty()) document_.Serialize(true, path.toStdString());
    setWindowTitle(path.isEmpty() ? QString("My%1").arg(++documentNumber) : QFileInfo(path).fileName());
    resize(800, 600);
}

CChildFrame::~CChildFrame() {
    // The widget refers to the view; it must not outlive it.
    view_ = nullptr;
}

void CChildFrame::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (!initialUpdateDone_) {
        initialUpdateDone_ = true;
        view_->onInitialUpdate();
    }
}

void CChildFrame::showSettingsInBar(PublishBar&) { view_->showSettingsOnBar(); }

void CChildFrame::onBarChanged(BarCombo combo, int) {
    switch (combo) {
    case BarCombo::Machine: view_->applyMachineType(); break;
    case BarCombo::GridSystem: view_->applyGridSystem(); break;
    case BarCombo::Format: view_->applyOutputFormat(); break;
    case BarCombo::Precision: view_->applyOutputPrecision(); break;
    case BarCombo::GridPrecision: view_->applyGridPrecision(); break;
    }
}

bool CChildFrame::onCommand(int id) {
    int code = -1;
    if (id == cmd::LanguageEnglish) code = Language::English;
    if (id == cmd::LanguageChinese) code = Language::Chinese;
    if (id == cmd::LanguageSpanish) code = Language::Spanish;
    if (code < 0) return false;
    view_->languageChoice = code;
    if (auto message = frame_.app().settings().chooseNextLanguage(code, frame_.app().languageCode())) {
        host_->messageBox(*message, MessageButtons::Ok);
    }
    return true;
}

std::optional<CommandState> CChildFrame::commandState(int id) const {
    const int language = frame_.app().languageCode();
    switch (id) {
    case cmd::LanguageEnglish: return CommandState{true, language == Language::English};
    case cmd::LanguageChinese: return CommandState{true, language == Language::Chinese};
    case cmd::LanguageSpanish: return CommandState{true, language == Language::Spanish};
    default: return std::nullopt;
    }
}

} // namespace korva
