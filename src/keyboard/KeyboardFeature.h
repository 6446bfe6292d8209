#pragma once
// The keyboard of a pattern window: points typed as "x,y" and clicked through the current
// tool, the typed line in its status pane, the access code of the credit screen, Escape, the
// scroll keys, Shift and Ctrl as the picking reads them, and the keys of the background image.

#include "context/Roles.h"
#include "context/ViewContext.h"

#include <string>

namespace korva {

struct KeyboardState {
    std::string keyboardEntry; // what has been typed since the last Enter
    std::string typedCode;     // every character since the last Enter, for the access code
    // Set while Shift or Ctrl is down; picking reads them.
    std::int32_t shiftHeld = 0;
    std::int32_t ctrlHeld = 0;
};

class KeyboardFeature final : public KeysRole {
  public:
    KeyboardFeature(ViewContext& context, ModeRole& modeRole, ChainRole& chainRole, ScrollRole& scrollRole)
        : ctx(context), modes(modeRole), chain(chainRole), scrollSize(scrollRole) {}
    KeyboardFeature(const KeyboardFeature&) = delete;
    KeyboardFeature& operator=(const KeyboardFeature&) = delete;

    const KeyboardState& state() const { return keys; }

    // Key-down and key-up with the Windows virtual-key code (VK_ESCAPE 27, VK_RETURN 13, VK_LEFT
    // 37 ...); characters as Unicode code points.
    void onKeyDown(int virtualKey, KeyFlags flags);
    void onKeyUp(int virtualKey, KeyFlags flags);
    void onChar(char32_t character);

    // The access code has been typed: the next paint shows the credit screen once.
    bool creditRequested() const;
    void creditShown() { keys.typedCode.clear(); }

    // Shift and Ctrl as the key messages left them (picking reads them).
    KeyFlags heldModifiers() const override {
        KeyFlags held;
        held.shift = keys.shiftHeld != 0;
        held.control = keys.ctrlHeld != 0;
        return held;
    }

  private:
    // Enter: the typed "x,y" becomes a click of the current tool, or stays to be corrected.
    void enterTypedPoint();
    void clickTypedPoint(Point view);
    // The prompt pane and the keyboard pane after a character.
    void showKeyboardPanes();
    void escapeKey();
    // Scrolls by a key as the scroll bars would, the rulers told after.
    void scrollByKey(std::int32_t dx, std::int32_t dy);
    void scrollToEdges(bool farEdges);
    // The keys that scale and mirror the background image; the image code acts on them.
    void scaleBackgroundImage(double factor);
    void toggleBackgroundMirror(int mirror);

    ViewContext& ctx;
    ModeRole& modes;
    ChainRole& chain;
    ScrollRole& scrollSize;
    KeyboardState keys;
};

} // namespace korva
