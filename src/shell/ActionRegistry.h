#pragma once
// One QAction per command id, shared by the menus, the toolbars and the accelerators, and
// the builders that turn the resource tables into menus, toolbars and shortcuts. The main
// window is built from the tables by this one factory, never by hand item by item.

#include "resources/Resources.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QObject>

#include <functional>

class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace korva {

class ActionRegistry : public QObject {
    Q_OBJECT
public:
    ActionRegistry(const rc::Resources& resources, QWidget* owner);

    // The action of a command, created on first use with its text, status prompt and tool tip.
    QAction* action(int commandId);
    const QHash<int, QAction*>& actions() const { return actions_; }

    // Fills a menu bar from a menu resource.
    void buildMenuBar(QMenuBar* bar, int menuId);
    // A context menu from a menu resource.
    QMenu* buildContextMenu(int menuId, QWidget* parent);
    // Adds a toolbar resource's buttons to `bar`.
    void buildToolbar(QToolBar* bar, int toolbarId);
    // Installs the accelerator table's key combinations on the actions.
    void installAccelerators(int tableId);

    // The key sequence of an accelerator entry's portable key text.
    static QKeySequence keySequence(const char* keys);

signals:
    void commandTriggered(int commandId);
    // Emitted before a menu opens, so its items can be brought up to date.
    void menuAboutToShow(QMenu* menu);

private:
    void addNodes(QMenu* menu, const std::vector<rc::MenuNode>& nodes);

    const rc::Resources& resources_;
    QWidget* owner_;
    QHash<int, QAction*> actions_;
};

} // namespace korva
