#pragma once
// An interactive tool object that takes over the mouse of a view while it is installed
// (replace and its sibling). The view owns it; installing another one deletes the old one.

#include <cstdint>

namespace korva {

class EditTool {
  public:
    virtual ~EditTool() = default;
    // What the update handlers compare with 1 and 2.
    virtual int kind() const = 0;
    virtual void leftButtonDown(std::uint32_t flags, std::int32_t x, std::int32_t y) = 0;
    virtual void mouseMove(std::uint32_t flags, std::int32_t x, std::int32_t y) = 0;
    virtual void rightButtonDown(std::uint32_t flags, std::int32_t x, std::int32_t y) = 0;
    virtual void activate() = 0;
};

} // namespace korva
