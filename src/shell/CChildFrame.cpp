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
} // namespace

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
    if (view_->commandState(id)) return view_->onCommand(id);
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
    if (auto state = view_->commandState(id)) return CommandState{state->enabled, state->checked};
    const int language = frame_.app().languageCode();
    switch (id) {
    case cmd::LanguageEnglish: return CommandState{true, language == Language::English};
    case cmd::LanguageChinese: return CommandState{true, language == Language::Chinese};
    case cmd::LanguageSpanish: return CommandState{true, language == Language::Spanish};
    default: return std::nullopt;
    }
}

} // namespace korva
