#include "shell/CMainFrame.h"

#include "shell/CChildFrame.h"
#include "shell/CMyApp.h"
#include "shell/CommandIcons.h"
#include "shell/QtText.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace korva {

CMainFrame::CMainFrame(CMyApp& app) : app_(app) {
    setObjectName("CMainFrame");
    const rc::Resources& resources = app.resources();
    setWindowTitle(qs(resources.string(128)));
    setWindowIcon(programIcon());
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    setAcceptDrops(true);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &CMainFrame::onChildActivated);

    actions_ = new ActionRegistry(resources, this);
    connect(actions_, &ActionRegistry::commandTriggered, this, [this](CommandId id) { routeCommand(id); });
    connect(actions_, &ActionRegistry::menuAboutToShow, this, [this](QMenu* menu) {
        refreshRecentFileItems(menu);
        refreshWindowItems(menu);
        updateCommandStates();
    });
    // Both menus create their actions first, so every item exists whichever menu is in force.
    actions_->buildMenuBar(menuBar(), rc::MenuId::Document);
    actions_->buildMenuBar(menuBar(), rc::MenuId::NoDocument);
    menuInForce_ = rc::MenuId::NoDocument;
    actions_->installAccelerators();

    standardBar_ = makeToolbar(rc::ToolbarId::Standard, 2001, false, "StandardBar");
    statusPanes_ = new StatusPanes(statusBar(), resources);
    drawingBar_ = makeToolbar(rc::ToolbarId::Drawing, 2007, true, "DrawingBar");
    modifyBar_ = makeToolbar(rc::ToolbarId::Modify, 2008, true, "ModifyBar");
    viewBar_ = makeToolbar(rc::ToolbarId::View, 2009, false, "ViewBar");
    publishBar_ = new PublishBar(resources, app.machineTypeSetting(), app.systemTypeSetting(), this);
    connect(publishBar_, &PublishBar::userChanged, this, &CMainFrame::onBarChanged);

    // Standard and view bars side by side on the first row; drawing, modify and the publish
    // bar below them.
    addToolBar(Qt::TopToolBarArea, standardBar_);
    addToolBar(Qt::TopToolBarArea, viewBar_);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, drawingBar_);
    addToolBar(Qt::TopToolBarArea, modifyBar_);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, publishBar_);

    // Menu items and buttons follow the state of the commands, as the idle update of a
    // classic frame does.
    updateTimer_ = new QTimer(this);
    updateTimer_->setInterval(250);
    connect(updateTimer_, &QTimer::timeout, this, &CMainFrame::updateCommandStates);
    updateTimer_->start();
    updateCommandStates();
}

CMainFrame::~CMainFrame() {
    // Destroying the window hides its pattern windows, which would report activations to a
    // frame that is half gone.
    // Closed windows not yet deleted are no longer listed by the area, so all are looked up.
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* window : mdi_->findChildren<QMdiSubWindow*>()) disconnect(window, nullptr, this, nullptr);
    updateTimer_->stop();
}

QToolBar* CMainFrame::makeToolbar(rc::ToolbarId toolbarId, int titleString, bool labelled, const char* name) {
    auto* bar = new QToolBar(qs(app_.resources().string(titleString)), this);
    bar->setObjectName(name);
    bar->setIconSize(QSize(24, 24));
    actions_->buildToolbar(bar, toolbarId);
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) continue;
        if (action->icon().isNull()) action->setIcon(commandIcon(ActionRegistry::commandOf(action)));
    }
    if (labelled) {
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) continue;
            const CommandId id = ActionRegistry::commandOf(action);
            QString label = qs(app_.resources().toolbarLabel(id));
            // Commands the label table does not name (the fills) show their tool tip.
            if (label.isEmpty()) label = qs(app_.resources().toolTip(id));
            // The label shows on the toolbar button only; menus keep the item text.
            action->setIconText(label);
        }
    } else {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return bar;
}

CChildFrame* CMainFrame::newPatternWindow(const QString& path, bool keepIfRefused) {
    auto* child = new CChildFrame(*this, path, keepIfRefused);
    mdi_->addSubWindow(child);
    // The last window gone, the menus without a document come; Qt may not report it as an
    // activation when the program is in the background.
    connect(child, &QObject::destroyed, this, [this] {
        showMenusForTarget();
        updateCommandStates();
    });
    child->showMaximized();
    child->setFocus();
    return child;
}

CChildFrame* CMainFrame::activeChild() const {
    if (auto* child = qobject_cast<CChildFrame*>(mdi_->activeSubWindow())) return child;
    // While a modal dialog is up (Open, Save) or the program is in the background, Qt reports
    // no active window; the window last active stays the target of the commands and keeps
    // its menus. A window being closed is hidden first and no longer counts.
    // Looked up by its meta-object: while the window is being destroyed it is no longer a
    // pattern window, and this may be asked from its destruction.
    auto* last = qobject_cast<CChildFrame*>(lastActive_.data());
    if (last && !last->isHidden() && mdi_->subWindowList().contains(last)) return last;
    return nullptr;
}

QList<CChildFrame*> CMainFrame::children() const {
    QList<CChildFrame*> list;
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        if (auto* child = qobject_cast<CChildFrame*>(window)) list.append(child);
    }
    return list;
}

void CMainFrame::onChildActivated(QMdiSubWindow* window) {
    auto* child = qobject_cast<CChildFrame*>(window);
    if (child) lastActive_ = child;
    showMenusForTarget();
    // The bar shows the settings of the window now active; no handler runs for that.
    if (child) child->showSettingsInBar(*publishBar_);
    updateCommandStates();
}

void CMainFrame::showMenusForTarget() {
    const rc::MenuId wanted = activeChild() ? rc::MenuId::Document : rc::MenuId::NoDocument;
    if (wanted != menuInForce_) {
        actions_->buildMenuBar(menuBar(), wanted);
        menuInForce_ = wanted;
        if (wanted == rc::MenuId::NoDocument) statusPanes_->reset();
    }
}

void CMainFrame::onBarChanged(BarCombo combo, int index) {
    // The bar changes the settings of the active window only; with none, nothing happens.
    if (CChildFrame* child = activeChild()) child->onBarChanged(combo, index);
}

bool CMainFrame::routeCommand(CommandId id) {
    if (CChildFrame* child = activeChild(); child && child->commandState(id)) {
        if (child->onCommand(id)) return true;
    }
    if (commandState(id) && onCommand(id)) return true;
    if (app_.commandState(id) && app_.onCommand(id)) return true;
    return false;
}

CommandState CMainFrame::routeCommandState(CommandId id) const {
    if (CChildFrame* child = activeChild()) {
        if (auto state = child->commandState(id)) return *state;
    }
    if (auto state = commandState(id)) return *state;
    if (auto state = app_.commandState(id)) return *state;
    return CommandState{false, false};
}

void CMainFrame::updateCommandStates() {
    for (auto it = actions_->actions().begin(); it != actions_->actions().end(); ++it) {
        const CommandState state = routeCommandState(it.key());
        QAction* action = it.value();
        action->setEnabled(state.enabled);
        if (state.checked != action->isChecked()) {
            action->setCheckable(state.checked || action->isCheckable());
            action->setChecked(state.checked);
        }
    }
}

void CMainFrame::addRecentFile(const QString& given) {
    if (given.isEmpty()) return;
    // Kept absolute: a name given relative to the folder the program started in (the
    // command line) would fail from any other.
    const QString path = QFileInfo(given).absoluteFilePath();
    QSettings settings;
    QStringList files = settings.value("recentFiles").toStringList();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > 4) files.removeLast();
    settings.setValue("recentFiles", files);
}

void CMainFrame::removeRecentFile(const QString& path) {
    QSettings settings;
    QStringList files = settings.value("recentFiles").toStringList();
    if (files.removeAll(QFileInfo(path).absoluteFilePath()) > 0) settings.setValue("recentFiles", files);
}

QStringList CMainFrame::recentFiles() const { return QSettings().value("recentFiles").toStringList(); }

void CMainFrame::refreshRecentFileItems(QMenu* menu) {
    QAction* placeholder = actions_->action(CommandId::RecentFile1);
    if (!menu->actions().contains(placeholder)) return;
    // The entries of the last opening go; the list is shown as it is now.
    for (QAction* old : menu->findChildren<QAction*>("recentFile")) {
        menu->removeAction(old);
        delete old;
    }
    const QStringList files = recentFiles();
    placeholder->setVisible(files.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        auto* item = new QAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])), menu);
        item->setObjectName("recentFile");
        item->setStatusTip(placeholder->statusTip());
        const QString path = files[i];
        connect(item, &QAction::triggered, this, [this, path] { openFile(path); });
        menu->insertAction(placeholder, item);
    }
}

void CMainFrame::refreshWindowItems(QMenu* menu) {
    if (!menu->actions().contains(actions_->action(CommandId::WindowArrange))) return;
    for (QAction* old : menu->findChildren<QAction*>("windowItem")) {
        menu->removeAction(old);
        delete old;
    }
    const QList<CChildFrame*> windows = children();
    if (windows.isEmpty()) return;
    auto* separator = new QAction(menu);
    separator->setObjectName("windowItem");
    separator->setSeparator(true);
    menu->addAction(separator);
    const CChildFrame* active = activeChild();
    for (int i = 0; i < windows.size(); ++i) {
        CChildFrame* child = windows[i];
        // The first nine have their digit as mnemonic; there is no limit to the list.
        const QString number = i < 9 ? QString("&%1").arg(i + 1) : QString::number(i + 1);
        auto* item = new QAction(number + ' ' + child->windowTitle(), menu);
        item->setObjectName("windowItem");
        item->setCheckable(true);
        item->setChecked(child == active);
        QPointer<CChildFrame> target = child;
        connect(item, &QAction::triggered, this, [this, target] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            mdi_->setActiveSubWindow(target);
        });
        menu->addAction(item);
    }
}

void CMainFrame::arrangeIcons() {
    const QSize area = mdi_->viewport()->size();
    int x = 0;
    int bottom = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > area.width()) {
            // The row is full: the next one sits on top of it.
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        window->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

CChildFrame* CMainFrame::openFile(const QString& path, bool keepIfRefused) {
    // The same file under another name (a symbolic link, "..") is still the same file.
    const auto identity = [](const QString& name) {
        const QFileInfo info(name);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString wanted = identity(path);
    for (CChildFrame* child : children()) {
        const FileIdentity& file = child->view().files().state();
        if (file.hasFile && !file.filePath.empty() && identity(QString::fromStdString(file.filePath)) == wanted) {
            mdi_->setActiveSubWindow(child);
            return child;
        }
    }
    // The window is bound to the full path, so its Save and the recent-file list do not
    // depend on the folder the program was started in.
    return newPatternWindow(absolute, keepIfRefused);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) openFile(url.toLocalFile());
    }
    event->acceptProposedAction();
}

void CMainFrame::toggleBar(QToolBar* bar) { bar->setVisible(!bar->isVisible()); }

bool CMainFrame::onCommand(CommandId id) {
    switch (id) {
    case CommandId::ViewStandardBar: toggleBar(standardBar_); return true;
    case CommandId::ViewDrawingBar: toggleBar(drawingBar_); return true;
    case CommandId::ViewZoomingBar: toggleBar(viewBar_); return true;
    case CommandId::ViewModifyBar: toggleBar(modifyBar_); return true;
    case CommandId::ViewStatusBar: statusBar()->setVisible(!statusBar()->isVisible()); return true;
    case CommandId::ViewFullScreen: fullScreen_ ? leaveFullScreen() : enterFullScreen(); return true;
    case CommandId::WindowCascade: mdi_->cascadeSubWindows(); return true;
    case CommandId::WindowTile: mdi_->tileSubWindows(); return true;
    case CommandId::WindowArrange: arrangeIcons(); return true;
    case CommandId::FileClose:
        if (QMdiSubWindow* window = mdi_->activeSubWindow()) window->close();
        return true;
    case CommandId::FileOpen:
        // Open always runs in a pattern window: without one, a new window takes it.
        if (!activeChild()) {
            CChildFrame* child = newPatternWindow();
            return child->onCommand(CommandId::FileOpen);
        }
        return false;
    default: return false;
    }
}

std::optional<CommandState> CMainFrame::commandState(CommandId id) const {
    switch (id) {
    case CommandId::ViewStandardBar: return CommandState{true, standardBar_->isVisible()};
    case CommandId::ViewDrawingBar: return CommandState{true, drawingBar_->isVisible()};
    case CommandId::ViewZoomingBar: return CommandState{true, viewBar_->isVisible()};
    case CommandId::ViewModifyBar: return CommandState{true, modifyBar_->isVisible()};
    case CommandId::ViewStatusBar: return CommandState{true, statusBar()->isVisible()};
    case CommandId::ViewFullScreen: return CommandState{true, fullScreen_};
    case CommandId::WindowCascade:
    case CommandId::WindowTile:
    case CommandId::WindowArrange:
    case CommandId::FileClose: return CommandState{mdi_->activeSubWindow() != nullptr, false};
    // The placeholder of an empty recent-file list is greyed.
    case CommandId::RecentFile1: return CommandState{false, false};
    // Two views on one document would each count ids and each free the elements.
    case CommandId::WindowNew: return CommandState{false, false};
    // Without a pattern window Open is the frame's: it opens a window to run in.
    case CommandId::FileOpen:
        if (!activeChild()) return CommandState{true, false};
        return std::nullopt;
    default: return std::nullopt;
    }
}

void CMainFrame::enterFullScreen() {
    if (fullScreen_) return;
    savedGeometry_ = geometry();
    savedNormalGeometry_ = normalGeometry();
    savedState_ = saveState();
    savedWindowState_ = windowState();
    savedStatusBarShown_ = !statusBar()->isHidden();
    fullScreen_ = true;
    // Menu, bars and frame go outside the screen: only the pattern windows remain.
    menuBar()->hide();
    statusBar()->hide();
    for (QToolBar* bar : findChildren<QToolBar*>()) bar->hide();
    showFullScreen();
}

void CMainFrame::leaveFullScreen() {
    if (!fullScreen_) return;
    fullScreen_ = false;
    menuBar()->show();
    restoreState(savedState_);
    // The status bar comes back only if it was shown: hiding it was the user's choice.
    statusBar()->setVisible(savedStatusBarShown_);
    // The window's own geometry, not the frame's: a restored frame geometry is placed by
    // guessed frame margins, and without a window manager the window came back lower.
    showNormal();
    if (savedWindowState_ & Qt::WindowMaximized) {
        // Un-maximising later goes back to the size from before maximising.
        if (savedNormalGeometry_.isValid()) setGeometry(savedNormalGeometry_);
        showMaximized();
        // Without a window manager maximising does nothing: the maximised place is set too.
        setGeometry(savedGeometry_);
    } else {
        setGeometry(savedGeometry_);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The bar's machine settings are saved first: closing the windows one by one would make
    // each next one active and show its settings on the bar.
    app_.saveMachineSettings(publishBar_->selection(BarCombo::Machine), publishBar_->selection(BarCombo::GridSystem));
    // Every modified window is asked first, and saved when the answer is Yes; a Cancel (or a
    // save that failed) at any of them keeps every window open, so no pattern is closed
    // before the quilter has decided about all of them.
    const QList<CChildFrame*> windows = children();
    for (CChildFrame* child : windows) {
        if (!child->document().IsModified()) continue;
        // The question names no file: the window it is about is the one in front.
        mdi_->setActiveSubWindow(child);
        if (!child->view().saveModified()) {
            event->ignore();
            return;
        }
    }
    for (CChildFrame* child : windows) child->closeAnswered();
    event->accept();
}

} // namespace korva
