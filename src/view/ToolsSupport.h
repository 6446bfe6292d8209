#pragma once
// Small pieces the tool files share.

#include "platform/ViewHost.h"

#include <cstdint>

namespace korva {

// The key-state bits an edit tool receives with a mouse message: left button 1, right
// button 2, Shift 4, Ctrl 8.
inline std::uint32_t mouseKeyBits(KeyFlags flags) {
    std::uint32_t bits = 0;
    if (flags.leftButton) bits |= 0x0001;
    if (flags.rightButton) bits |= 0x0002;
    if (flags.shift) bits |= 0x0004;
    if (flags.control) bits |= 0x0008;
    return bits;
}

} // namespace korva
