#pragma once
// One link of the command route: the active view, then the frame, then the application.
// Each link says whether it handles a command and in which state (enabled, checked) the
// menu items and buttons of that command are shown.

#include "resources/CommandId.h"

#include <optional>

namespace korva {

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when handled; the route stops there.
    virtual bool onCommand(CommandId id) = 0;
    // The state when this link handles the command, nothing when it leaves it to the next.
    virtual std::optional<CommandState> commandState(CommandId id) const = 0;
};

} // namespace korva
