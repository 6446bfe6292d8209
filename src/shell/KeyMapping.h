#pragma once
// Qt's keys and buttons as the view logic knows them: Windows virtual-key codes and the
// modifier and button flags of a mouse or key message.

#include "platform/ViewHost.h"
#include "resources/Resources.h"

#include <QKeyEvent>

namespace korva {

// The virtual-key code of a Qt key, 0 for keys the view has no use for.
int virtualKeyFor(int qtKey);
KeyFlags keyFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// Whether the key is one the accelerator table binds to a command ("+" and "-" zoom). Such a
// key is a command even while its command is not offered (zoom in at its limit), never text
// typed into the coordinate line. Shift and the keypad do not count, as symbols need them.
bool isAcceleratorKey(const QKeyEvent& event, const rc::Resources& resources);

} // namespace korva
