#include "shell/ActionRegistry.h"

#include "shell/QtText.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace korva {

ActionRegistry::ActionRegistry(const rc::Resources& resources, QWidget* owner)
    : QObject(owner), resources_(resources), owner_(owner) {}

QAction* ActionRegistry::action(CommandId command) {
    if (QAction* existing = actions_.value(command)) return existing;
    auto* action = new QAction(owner_);
    action->setData(toInt(command));
    const QString prompt = qs(resources_.prompt(command));
    const QString tip = qs(resources_.toolTip(command));
    action->setStatusTip(prompt);
    action->setToolTip(tip.isEmpty() ? prompt : tip);
    action->setText(tip.isEmpty() ? prompt : tip);
    connect(action, &QAction::triggered, this, [this, command] { emit commandTriggered(command); });
    actions_.insert(command, action);
    return action;
}

CommandId ActionRegistry::commandOf(const QAction* action) { return toCommandId(action->data().toInt()); }

void ActionRegistry::addNodes(QMenu* menu, const std::vector<rc::MenuNode>& nodes) {
    for (const rc::MenuNode& node : nodes) {
        switch (node.kind) {
        case rc::MenuEntryKind::Separator:
            menu->addSeparator();
            break;
        case rc::MenuEntryKind::Popup: {
            QMenu* sub = menu->addMenu(qs(node.text));
            connect(sub, &QMenu::aboutToShow, this, [this, sub] { emit menuAboutToShow(sub); });
            addNodes(sub, node.children);
            break;
        }
        default: {
            QAction* item = action(node.command);
            // The menu text (with its mnemonic and shortcut hint) names the action everywhere.
            item->setText(qs(node.text));
            menu->addAction(item);
            break;
        }
        }
    }
}

void ActionRegistry::buildMenuBar(QMenuBar* bar, rc::MenuId menuId) {
    // Clearing the bar only takes the menus off it; they are deleted too, or every switch
    // of menus would leave a set behind. Later, because the switch may come from an item of
    // one of them that is still being handled.
    for (QAction* entry : bar->actions()) {
        if (QMenu* old = entry->menu(); old && old->parent() == bar) old->deleteLater();
    }
    bar->clear();
    for (const rc::MenuNode& node : resources_.menu(menuId)) {
        if (node.kind != rc::MenuEntryKind::Popup) continue;
        QMenu* menu = bar->addMenu(qs(node.text));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { emit menuAboutToShow(menu); });
        addNodes(menu, node.children);
    }
}

QMenu* ActionRegistry::buildContextMenu(rc::MenuId menuId, QWidget* parent) {
    auto* menu = new QMenu(parent);
    addContextNodes(menu, resources_.menu(menuId));
    return menu;
}

void ActionRegistry::addContextNodes(QMenu* menu, const std::vector<rc::MenuNode>& nodes) {
    for (const rc::MenuNode& node : nodes) {
        switch (node.kind) {
        case rc::MenuEntryKind::Separator: menu->addSeparator(); break;
        case rc::MenuEntryKind::Popup: addContextNodes(menu->addMenu(qs(node.text)), node.children); break;
        default: {
            // Not the shared action: that one would also send the command along the frame's route.
            QAction* item = menu->addAction(qs(node.text));
            item->setData(toInt(node.command));
            break;
        }
        }
    }
}

void ActionRegistry::buildToolbar(QToolBar* bar, rc::ToolbarId toolbarId) {
    for (const CommandId command : resources_.toolbar(toolbarId)) {
        if (command == rc::ToolbarSeparator) {
            bar->addSeparator();
        } else {
            bar->addAction(action(command));
        }
    }
}

QKeySequence ActionRegistry::keySequence(const char* keys) {
    const QString text = QString::fromUtf8(keys);
    // A lone "+" or "-" would read as a separator in the portable text.
    if (text == "+") return QKeySequence(Qt::Key_Plus);
    if (text == "-") return QKeySequence(Qt::Key_Minus);
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

void ActionRegistry::installAccelerators() {
    QHash<CommandId, QList<QKeySequence>> keys;
    for (const rc::AcceleratorEntry& entry : resources_.accelerators()) {
        const QKeySequence sequence = keySequence(entry.keys);
        if (!sequence.isEmpty()) keys[entry.command].append(sequence);
    }
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        QAction* item = action(it.key());
        item->setShortcuts(it.value());
        item->setShortcutContext(Qt::ApplicationShortcut);
        // The menu already shows the hint from the resource text.
        item->setShortcutVisibleInContextMenu(false);
        // Shortcuts of actions that no menu holds (Cut, the image moves, F6) work only on a widget.
        owner_->addAction(item);
    }
}

} // namespace korva
