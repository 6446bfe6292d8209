#include "shell/PatternWidget.h"

#include "settings/ColourSettings.h"
#include "shell/CMainFrame.h"
#include "shell/CMyApp.h"
#include "shell/KeyMapping.h"
#include "platform/qt/QtDeviceContext.h"
#include "view/CMyView.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace korva {

namespace {
QColor qColour(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
} // namespace

PatternWidget::PatternWidget(CMyView& view, CMainFrame& frame, QWidget* parent)
    : QAbstractScrollArea(parent), view_(view), frame_(frame) {
    setObjectName("PatternWidget");
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
    // A scroll by the bar (arrows, page, drag, wheel) is applied first and then told to the
    // view, so the rulers show the new position. The bar announces the action before it
    // moves its value; the value is taken from the announced position here, and moving it
    // again afterwards changes nothing. Scrolls the view makes itself it reports itself.
    auto scrolled = [this](QScrollBar* bar, ScrollBar which) {
        bar->setValue(bar->sliderPosition());
        view_.onScroll(which);
    };
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this, scrolled](int) { scrolled(horizontalScrollBar(), ScrollBar::Horizontal); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this, scrolled](int) { scrolled(verticalScrollBar(), ScrollBar::Vertical); });
}

void PatternWidget::setScrollSizes(int width, int height) {
    scrollWidth_ = std::max(0, width);
    scrollHeight_ = std::max(0, height);
    updateRanges();
}

void PatternWidget::updateRanges() {
    const QSize page = viewport()->size();
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setRange(0, std::max(0, scrollWidth_ - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, scrollHeight_ - page.height()));
}

QPoint PatternWidget::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PatternWidget::scrollToPosition(int x, int y) {
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void PatternWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
    dirty_ = true;
}

void PatternWidget::ensureImage() {
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (image_.size() != size) {
        image_ = QImage(size, QImage::Format_RGB32);
        dirty_ = true;
    }
}

void PatternWidget::invalidatePattern() {
    dirty_ = true;
    viewport()->update();
}

std::unique_ptr<DeviceContext> PatternWidget::windowDC() {
    ensureImage();
    // The update only shows the image at the next turn of the event loop, after the caller
    // has drawn; it does not paint the pattern anew.
    viewport()->update();
    auto dc = std::make_unique<QtDeviceContext>(image_);
    const QPoint scroll = scrollPosition();
    dc->setWindowOrigin({scroll.x(), scroll.y()});
    return dc;
}

void PatternWidget::paintEvent(QPaintEvent*) {
    ensureImage();
    if (dirty_) {
        dirty_ = false;
        // The fabric first; the view then draws the grid and the pattern over it.
        image_.fill(qColour(colours().CrBack));
        QtDeviceContext dc(image_);
        const QPoint scroll = scrollPosition();
        dc.setWindowOrigin({scroll.x(), scroll.y()});
        view_.OnDraw(dc);
    }
    QPainter painter(viewport());
    painter.drawImage(0, 0, image_);
}

namespace {
Point clientPoint(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}
} // namespace

void PatternWidget::mouseMoveEvent(QMouseEvent* event) {
    view_.onMouseMove(clientPoint(event), keyFlags(event->modifiers(), event->buttons()));
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PatternWidget::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const KeyFlags flags = keyFlags(event->modifiers(), event->buttons());
    // Picking reads Shift and Ctrl as the key messages left them. A key pressed or let go
    // while another window had the focus never reached this one: the click tells the truth.
    const KeyboardState& keys = view_.keyboard().state();
    const auto sync = [this, &flags](int virtualKey, bool held, bool down) {
        if (held == down) return;
        if (down)
            view_.onKeyDown(virtualKey, flags);
        else
            view_.onKeyUp(virtualKey, flags);
    };
    sync(virtualKeyFor(Qt::Key_Shift), keys.shiftHeld != 0, flags.shift);
    sync(virtualKeyFor(Qt::Key_Control), keys.ctrlHeld != 0, flags.control);
    if (event->button() == Qt::LeftButton) view_.onLeftButtonDown(clientPoint(event), flags);
    if (event->button() == Qt::RightButton) view_.onRightButtonDown(clientPoint(event), flags);
    event->accept();
}

void PatternWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        view_.onLeftButtonUp(clientPoint(event), keyFlags(event->modifiers(), event->buttons()));
    }
    event->accept();
}

void PatternWidget::keyPressEvent(QKeyEvent* event) {
    const KeyFlags flags = keyFlags(event->modifiers(), QGuiApplication::mouseButtons());
    if (const int key = virtualKeyFor(event->key())) view_.onKeyDown(key, flags);
    // Characters as the character message delivers them: Enter, Backspace, Esc and text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        view_.onChar(U'\r');
    } else if (event->key() == Qt::Key_Backspace) {
        view_.onChar(U'\b');
    } else if (event->key() == Qt::Key_Escape) {
        view_.onChar(U'\x1b');
    } else if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
               !isAcceleratorKey(*event, frame_.app().resources())) {
        // With Ctrl or Alt held a key is a command (Ctrl+1 is the Line tool), not text; so is
        // a key of the accelerator table whose command is not offered just now.
        for (const char32_t c : event->text().toUcs4()) view_.onChar(c);
    }
    event->accept();
}

void PatternWidget::keyReleaseEvent(QKeyEvent* event) {
    if (const int key = virtualKeyFor(event->key()))
        view_.onKeyUp(key, keyFlags(event->modifiers(), QGuiApplication::mouseButtons()));
    event->accept();
}

void PatternWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The menu key (and Shift+F10) asks without a cursor position; the view places it then.
    if (event->reason() == QContextMenuEvent::Keyboard)
        view_.onContextMenu(std::nullopt);
    else
        view_.onContextMenu(Point{event->pos().x(), event->pos().y()});
    event->accept();
}

void PatternWidget::scrollContentsBy(int, int) { invalidatePattern(); }

} // namespace korva
