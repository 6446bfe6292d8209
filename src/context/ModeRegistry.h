#pragma once
// The pointer modes a pattern window offers, each registered once by the feature that owns
// it, with the command that chooses it when there is one. A new mode is a new class in its
// feature's folder plus one registration.

#include "context/PointerMode.h"
#include "resources/CommandId.h"

#include <optional>
#include <vector>

namespace korva {

class ModeRegistry {
  public:
    void add(PointerMode& mode, std::optional<CommandId> command = std::nullopt) {
        entries.push_back({&mode, command});
    }
    PointerMode* byCode(ToolMode code) const {
        for (const Entry& entry : entries)
            if (entry.mode->code() == code) return entry.mode;
        return nullptr;
    }
    PointerMode* byCommand(CommandId id) const {
        for (const Entry& entry : entries)
            if (entry.command == id) return entry.mode;
        return nullptr;
    }

  private:
    struct Entry {
        PointerMode* mode;
        std::optional<CommandId> command;
    };
    std::vector<Entry> entries;
};

} // namespace korva
