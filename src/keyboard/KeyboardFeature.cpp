#include "keyboard/KeyboardFeature.h"

#include "context/StatusTexts.h"
#include "keyboard/KeyboardEntry.h"
#include "model/Geometry.h"
#include "render/CreditScreen.h"

#include <algorithm>

namespace korva {

namespace {

// Windows virtual-key codes, as the shell delivers them.
namespace VirtualKey {
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Escape = 0x1B;
inline constexpr int PageUp = 0x21;
inline constexpr int PageDown = 0x22;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
} // namespace VirtualKey

constexpr char32_t enterCharacter = 13;
constexpr char32_t backspaceCharacter = 8;

// One arrow key scrolls as far as one click on a scroll-bar arrow of the pattern window.
constexpr std::int32_t keyLineStep = 16;

std::int32_t clampScroll(double wanted, std::int32_t total, std::int32_t client) {
    const double highest = std::max(0.0, static_cast<double>(total) - static_cast<double>(client));
    return static_cast<std::int32_t>(std::clamp(wanted, 0.0, highest));
}

} // namespace

bool KeyboardFeature::creditRequested() const { return keys.typedCode == creditAccessCode; }

void KeyboardFeature::onChar(char32_t character) {
    if (character == enterCharacter) {
        // The access code is only kept when it is exactly what was typed since the last Enter.
        if (keys.typedCode != creditAccessCode) keys.typedCode.clear();
        if (keys.keyboardEntry.empty()) return;
        enterTypedPoint();
    } else if (character == backspaceCharacter) {
        removeLastCharacter(keys.keyboardEntry);
    } else {
        // Every character counts against the access code; only printable ones can be part
        // of a coordinate.
        std::string encoded;
        if (!appendUtf8(encoded, character)) return;
        keys.typedCode += encoded;
        if (isPrintableCharacter(character)) keys.keyboardEntry += encoded;
    }
    showKeyboardPanes();
}

void KeyboardFeature::enterTypedPoint() {
    std::string& typed = keys.keyboardEntry;
    bool keepText = false;
    const std::size_t comma = typed.find(',');
    if (comma != std::string::npos && comma > 0) {
        const std::string_view text(typed);
        const PatternSettings& settings = ctx.document().settings();
        const ViewMapping map = ctx.mapping();
        const TypedPointSetting setting{settings.machineType, settings.grid, map.zoomX, map.zoomY};
        const std::optional<Point> point =
            parseTypedPoint(text.substr(0, comma), text.substr(comma + 1), setting);
        // A part without a number, or a point no coordinate can hold, clicks nothing: the
        // text stays for the user to put right.
        if (point)
            modes.clickTypedPoint(*point);
        else
            keepText = true;
    }
    if (!keepText) typed.clear();
    ctx.host().invalidate(true);
}

void KeyboardFeature::showKeyboardPanes() {
    ViewHost& host = ctx.host();
    if (const int prompt = promptStringId(modes.toolMode(), chain.chain().clickCount)) {
        host.setPaneText(StatusPane::promptPane, host.loadString(prompt));
        host.setPaneInfo(StatusPane::promptPane, 100, PaneStyle::NoBorders);
    }
    if (keys.keyboardEntry.empty()) {
        host.setPaneText(KeyboardPane::pane, host.loadString(KeyboardPane::inputPrompt));
        host.setPaneInfo(KeyboardPane::pane, KeyboardPane::width, PaneStyle::NoBorders);
    } else {
        host.setPaneText(KeyboardPane::pane, keys.keyboardEntry);
        host.setPaneInfo(KeyboardPane::pane, KeyboardPane::width, PaneStyle::Normal);
    }
}

void KeyboardFeature::onKeyDown(int virtualKey, KeyFlags flags) {
    const Size client = ctx.host().clientSize();
    switch (virtualKey) {
    case VirtualKey::Escape: escapeKey(); break;
    case VirtualKey::PageUp: scrollByKey(0, -client.height); break;
    case VirtualKey::PageDown: scrollByKey(0, client.height); break;
    case VirtualKey::Home: scrollToEdges(false); break;
    case VirtualKey::End: scrollToEdges(true); break;
    case VirtualKey::Left:
        if (flags.control)
            toggleBackgroundMirror(1);
        else
            scrollByKey(-keyLineStep, 0);
        break;
    case VirtualKey::Right:
        if (flags.control)
            toggleBackgroundMirror(2);
        else
            scrollByKey(keyLineStep, 0);
        break;
    case VirtualKey::Up:
        if (flags.control)
            scaleBackgroundImage(1.1);
        else
            scrollByKey(0, -keyLineStep);
        break;
    case VirtualKey::Down:
        if (flags.control)
            scaleBackgroundImage(0.9);
        else
            scrollByKey(0, keyLineStep);
        break;
    case VirtualKey::Shift: keys.shiftHeld = 1; break;
    case VirtualKey::Control: keys.ctrlHeld = 1; break;
    default: break;
    }
}

void KeyboardFeature::onKeyUp(int virtualKey, KeyFlags) {
    if (virtualKey == VirtualKey::Shift) keys.shiftHeld = 0;
    if (virtualKey == VirtualKey::Control) keys.ctrlHeld = 0;
}

void KeyboardFeature::escapeKey() {
    // Full screen ends first, wherever the focus is.
    ctx.host().escapeToFrame();
    modes.escapeTools();
    // What was typed goes too: the line asks for a point again.
    keys.keyboardEntry.clear();
    showKeyboardPanes();
    ctx.host().invalidate(true);
}

void KeyboardFeature::scrollByKey(std::int32_t dx, std::int32_t dy) {
    ViewHost& host = ctx.host();
    const Point scroll = host.scrollPosition();
    const Size total = scrollSize.totalScrollSize();
    const Size client = host.clientSize();
    const Point target{clampScroll(static_cast<double>(scroll.x) + dx, total.width, client.width),
                       clampScroll(static_cast<double>(scroll.y) + dy, total.height, client.height)};
    if (target == scroll) return;
    // The rulers are told after the scroll, so that they show where the view now is.
    host.scrollTo(target.x, target.y);
    if (target.y != scroll.y) {
        ctx.notifyRulers(RulerKind::VerticalScroll);
        host.invalidate(false);
    }
    if (target.x != scroll.x) {
        ctx.notifyRulers(RulerKind::HorizontalScroll);
        host.invalidate(false);
    }
}

void KeyboardFeature::scrollToEdges(bool farEdges) {
    const Point scroll = ctx.host().scrollPosition();
    const double far = 2147483647.0;
    scrollByKey(saturateToInt32(farEdges ? far : -static_cast<double>(scroll.x)),
                saturateToInt32(farEdges ? far : -static_cast<double>(scroll.y)));
}

// Where the keyboard hands over to the background image, which is not in this window yet
// (scaled with Ctrl+Up and Ctrl+Down, mirrored with Ctrl+Left and Ctrl+Right). With no image
// there is nothing to change, so the keys do nothing for now; the image code gives these
// their bodies.
void KeyboardFeature::scaleBackgroundImage(double factor) { (void)factor; }
void KeyboardFeature::toggleBackgroundMirror(int mirror) { (void)mirror; }

} // namespace korva
