#pragma once
// One QAction per command id, shared by the menus, the toolbars and the accelerators, and
// the builders that turn the resource tables into menus, toolbars and shortcuts. The main
// window is built from the tables by this one factory, never by hand item by item.

#include "resources/CommandId.h"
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

// Commands as keys of Qt's hash containers.
inline size_t qHash(CommandId id, size_t seed = 0) noexcept { return ::qHash(toInt(id), seed); }

class ActionRegistry : public QObject {
    Q_OBJECT
public:
    ActionRegistry(const rc::Resources& resources, QWidget* owner);

    // The action of a command, created on first use with its text, status prompt and tool tip.
    QAction* action(CommandId command);
    const QHash<CommandId, QAction*>& actions() const { return actions_; }
    // The command an action of this registry stands for (kept in the action's data).
    static CommandId commandOf(const QAction* action);

    // Fills a menu bar from a menu resource.
    void buildMenuBar(QMenuBar* bar, rc::MenuId menuId);
    // A context menu from a menu resource, with actions of its own: choosing one triggers
    // nothing, the caller reads the chosen action's command (commandOf) and runs it where the
    // menu was asked for. The menu's state is for the caller to set.
    QMenu* buildContextMenu(rc::MenuId menuId, QWidget* parent);
    // Adds a toolbar resource's buttons to `bar`.
    void buildToolbar(QToolBar* bar, rc::ToolbarId toolbarId);
    // Installs the accelerator table's key combinations on the actions.
    void installAccelerators();

    // The key sequence of an accelerator entry's portable key text.
    static QKeySequence keySequence(const char* keys);

signals:
    void commandTriggered(korva::CommandId command);
    // Emitted before a menu opens, so its items can be brought up to date.
    void menuAboutToShow(QMenu* menu);

private:
    void addNodes(QMenu* menu, const std::vector<rc::MenuNode>& nodes);
    static void addContextNodes(QMenu* menu, const std::vector<rc::MenuNode>& nodes);

    const rc::Resources& resources_;
    QWidget* owner_;
    QHash<CommandId, QAction*> actions_;
};

} // namespace korva
