#pragma once
// The multi-document main window: the menu of the active resource set, the four toolbars,
// the publish bar, the status bar, full screen. Menus, toolbars and accelerators are built
// from the resource tables; commands go to the active pattern window, then here, then to
// the application.

#include "shell/ActionRegistry.h"
#include "shell/CommandTarget.h"
#include "shell/PublishBar.h"
#include "shell/StatusPanes.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace korva {

class CChildFrame;
class CMyApp;

class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    explicit CMainFrame(CMyApp& app);
    ~CMainFrame() override;

    CMyApp& app() { return app_; }
    PublishBar& publishBar() { return *publishBar_; }
    StatusPanes& statusPanes() { return *statusPanes_; }
    ActionRegistry& actions() { return *actions_; }
    QMdiArea* mdiArea() const { return mdi_; }

    // A new empty pattern window; `path` is the file it was opened on, if any.
    // `keepIfRefused`: a window that cannot read its file stays, with an empty pattern.
    CChildFrame* newPatternWindow(const QString& path = QString(), bool keepIfRefused = false);
    // The window the commands go to: the active pattern window, or while Qt reports none (a
    // modal dialog is up) the one last active, as long as it is open.
    CChildFrame* activeChild() const;
    QList<CChildFrame*> children() const;

    // Routes a command id along the chain; false when nobody handled it.
    bool routeCommand(CommandId id);
    // The state the route gives a command: disabled when no link handles it.
    CommandState routeCommandState(CommandId id) const;
    // Brings every action's enabled and checked state up to date.
    void updateCommandStates();

    bool onCommand(CommandId id) override;
    std::optional<CommandState> commandState(CommandId id) const override;

    // The recent-file list (four entries, kept in QSettings).
    void addRecentFile(const QString& path);
    QStringList recentFiles() const;
    // Opens a file as the framework does for the recent-file list, the command line and
    // drag-and-drop: a window already showing it is activated, else a new window reads it.
    CChildFrame* openFile(const QString& path, bool keepIfRefused = false);
    void removeRecentFile(const QString& path);

    bool isFullScreenMode() const { return fullScreen_; }
    void enterFullScreen();
    void leaveFullScreen();

    QToolBar* standardBar() const { return standardBar_; }
    QToolBar* drawingBar() const { return drawingBar_; }
    QToolBar* modifyBar() const { return modifyBar_; }
    QToolBar* viewBar() const { return viewBar_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QToolBar* makeToolbar(rc::ToolbarId toolbarId, int titleString, bool labelled, const char* name);
    void onChildActivated(QMdiSubWindow* window);
    // The document menus while a pattern window is the command target, else the others.
    void showMenusForTarget();
    void onBarChanged(BarCombo combo, int index);
    void toggleBar(QToolBar* bar);
    void refreshRecentFileItems(QMenu* menu);
    // The Window menu lists the open pattern windows after its commands; the active one is
    // checked and choosing one brings it to the front.
    void refreshWindowItems(QMenu* menu);
    // Lines the minimised pattern windows up along the bottom of the area, left to right and
    // row by row upwards; the other windows stay where they are.
    void arrangeIcons();

    CMyApp& app_;
    QMdiArea* mdi_ = nullptr;
    ActionRegistry* actions_ = nullptr;
    QToolBar* standardBar_ = nullptr;
    QToolBar* drawingBar_ = nullptr;
    QToolBar* modifyBar_ = nullptr;
    QToolBar* viewBar_ = nullptr;
    PublishBar* publishBar_ = nullptr;
    StatusPanes* statusPanes_ = nullptr;
    QTimer* updateTimer_ = nullptr;
    rc::MenuId menuInForce_ = rc::MenuId::NoDocument;
    QPointer<QObject> lastActive_;
    bool fullScreen_ = false;
    // The placement and bars from before full screen, given back exactly on leaving it.
    QRect savedGeometry_;
    QRect savedNormalGeometry_;
    QByteArray savedState_;
    Qt::WindowStates savedWindowState_;
    bool savedStatusBarShown_ = true;
};

} // namespace korva
