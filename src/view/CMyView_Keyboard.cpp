#include "view/CMyView.h"

#include "model/Geometry.h"
#include "render/CreditScreen.h"
#include "view/KeyboardEntry.h"
#include "view/StatusTexts.h"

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

bool isThreePointTool(int toolMode) {
    return toolMode == ToolMode::Arc || toolMode == ToolMode::Arch || toolMode == ToolMode::SCurve ||
           toolMode == ToolMode::WCurve;
}

std::int32_t clampScroll(double wanted, std::int32_t total, std::int32_t client) {
    const double highest = std::max(0.0, static_cast<double>(total) - static_cast<double>(client));
    return static_cast<std::int32_t>(std::clamp(wanted, 0.0, highest));
}

} // namespace

void CMyView::onChar(char32_t character) {
    if (character == enterCharacter) {
        // The access code is only kept when it is exactly what was typed since the last Enter.
        if (doc.typedCode != creditAccessCode) doc.typedCode.clear();
        if (doc.keyboardEntry.empty()) return;
        enterTypedPoint();
    } else if (character == backspaceCharacter) {
        removeLastCharacter(doc.keyboardEntry);
    } else {
        // Every character counts against the access code; only printable ones can be part
        // of a coordinate.
        std::string encoded;
        if (!appendUtf8(encoded, character)) return;
        doc.typedCode += encoded;
        if (isPrintableCharacter(character)) doc.keyboardEntry += encoded;
    }
    showKeyboardPanes();
}

void CMyView::enterTypedPoint() {
    std::string& typed = doc.keyboardEntry;
    bool keepText = false;
    const std::size_t comma = typed.find(',');
    if (comma != std::string::npos && comma > 0) {
        const std::string_view text(typed);
        const TypedPointSetting setting{machineType, gridSystem(), zoomX, zoomY};
        const std::optional<Point> point = parseTypedPoint(text.substr(0, comma), text.substr(comma + 1), setting);
        // A part without a number, or a point no coordinate can hold, clicks nothing: the
        // text stays for the user to put right.
        if (point)
            clickTypedPoint(*point);
        else
            keepText = true;
    }
    if (!keepText) typed.clear();
    host.invalidate(true);
}

void CMyView::clickTypedPoint(Point view) {
    const bool takesPoint = (clickCount == 0 && isDrawingTool(toolMode)) ||
                            (clickCount == 3 && isThreePointTool(toolMode)) ||
                            (clickCount == 1 && (isDrawingTool(toolMode) || toolMode == ToolMode::Move));
    if (!takesPoint) return;
    // The button handler adds the scroll position back and snaps, as for a mouse click.
    const Point scroll = host.scrollPosition();
    const Point client{saturateToInt32(static_cast<double>(view.x) - scroll.x),
                       saturateToInt32(static_cast<double>(view.y) - scroll.y)};
    KeyFlags flags;
    flags.leftButton = true;
    // A typed point is a point of the tool, never the corner of a zoom rectangle or a drag.
    const std::int32_t armedDrag = viewDragMode;
    viewDragMode = ViewDragMode::None;
    onLeftButtonDown(client, flags);
    if (viewDragMode == ViewDragMode::None) viewDragMode = armedDrag;
}

void CMyView::showKeyboardPanes() {
    if (const int prompt = promptStringId(toolMode, clickCount))
        setPane(StatusPane::promptPane, host.loadString(prompt));
    if (doc.keyboardEntry.empty()) {
        host.setPaneText(KeyboardPane::pane, host.loadString(KeyboardPane::inputPrompt));
        host.setPaneInfo(KeyboardPane::pane, KeyboardPane::width, PaneStyle::NoBorders);
    } else {
        host.setPaneText(KeyboardPane::pane, doc.keyboardEntry);
        host.setPaneInfo(KeyboardPane::pane, KeyboardPane::width, PaneStyle::Normal);
    }
}

void CMyView::onKeyDown(int virtualKey, KeyFlags flags) {
    const Size client = host.clientSize();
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
    case VirtualKey::Shift: shiftHeld = 1; break;
    case VirtualKey::Control: ctrlHeld = 1; break;
    default: break;
    }
}

void CMyView::onKeyUp(int virtualKey, KeyFlags) {
    if (virtualKey == VirtualKey::Shift) shiftHeld = 0;
    if (virtualKey == VirtualKey::Control) ctrlHeld = 0;
}

void CMyView::escapeKey() {
    // Full screen ends first, wherever the focus is.
    host.escapeToFrame();
    if (editTool) {
        editTool.reset();
    } else {
        if (!modifyMode && toolMode != ToolMode::Select) endToolKeepingChain();
        clearPicksOnEscape();
    }
    host.invalidate(true);
}

void CMyView::scrollByKey(std::int32_t dx, std::int32_t dy) {
    const Point scroll = host.scrollPosition();
    const Size total = totalScrollSize();
    const Size client = host.clientSize();
    const Point target{clampScroll(static_cast<double>(scroll.x) + dx, total.width, client.width),
                       clampScroll(static_cast<double>(scroll.y) + dy, total.height, client.height)};
    if (target == scroll) return;
    // The rulers are told after the scroll, so that they show where the view now is.
    host.scrollTo(target.x, target.y);
    if (target.y != scroll.y) onScroll(ScrollBar::Vertical);
    if (target.x != scroll.x) onScroll(ScrollBar::Horizontal);
}

void CMyView::scrollToEdges(bool farEdges) {
    const Point scroll = host.scrollPosition();
    const double far = 2147483647.0;
    scrollByKey(saturateToInt32(farEdges ? far : -static_cast<double>(scroll.x)),
                saturateToInt32(farEdges ? far : -static_cast<double>(scroll.y)));
}

} // namespace korva
