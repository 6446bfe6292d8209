/*
 * Translates Qt key codes and modifier and button states into the forms the view logic takes, and
 * tells whether a key press matches an entry of the resource accelerator table.
 */
#include "shell/KeyMapping.h"

#include "shell/ActionRegistry.h"

namespace korva {

int virtualKeyFor(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: break;
    }
    // Digits, letters and F1 to F12 run consecutively in both numberings, so an offset maps them:
    // Qt::Key_C gives 0x41 + 2 = 0x43, and Qt::Key_F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x30 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 0x70 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Plus) return 0xBB;
    if (qtKey == Qt::Key_Minus) return 0xBD;
    return 0;
}

KeyFlags keyFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    KeyFlags flags;
    flags.shift = modifiers.testFlag(Qt::ShiftModifier);
    flags.control = modifiers.testFlag(Qt::ControlModifier);
    flags.leftButton = buttons.testFlag(Qt::LeftButton);
    flags.rightButton = buttons.testFlag(Qt::RightButton);
    return flags;
}

bool isAcceleratorKey(const QKeyEvent& event, const rc::Resources& resources) {
    // Keypad presses carry KeypadModifier, which is dropped so that a keypad "+" can match a "+"
    // binding.
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    const QKeyCombination exact(held, Qt::Key(event.key()));
    // The unshifted form matches a binding without Shift when Shift was needed to type the symbol.
    // Only the first combination of each sequence is compared, and entries whose keys give no
    // sequence are skipped.
    const QKeyCombination unshifted(held & ~Qt::ShiftModifier, Qt::Key(event.key()));
    for (const rc::AcceleratorEntry& entry : resources.accelerators()) {
        const QKeySequence sequence = ActionRegistry::keySequence(entry.keys);
        if (sequence.isEmpty()) continue;
        const QKeyCombination bound = sequence[0];
        if (bound == exact || bound == unshifted) return true;
    }
    return false;
}

} // namespace korva
