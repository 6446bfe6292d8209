#pragma once
// Qt's keys and buttons as the view logic knows them: Windows virtual-key codes and the
// modifier and button flags of a mouse or key message.

#include "platform/ViewHost.h"

#include <QKeyEvent>

namespace korva {

// The virtual-key code of a Qt key, 0 for keys the view has no use for.
int virtualKeyFor(int qtKey);
KeyFlags keyFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace korva
