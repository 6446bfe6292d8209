#include "shell/CRulerView.h"

#include "rulers/RulerTicks.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korva {

CRulerView::CRulerView(QWidget* parent) : QWidget(parent) {
    setObjectName("Ruler");
    setFocusPolicy(Qt::NoFocus);
    // The backing image covers every pixel: nothing to erase before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFont CRulerView::labelFont(bool horizontal) {
    const int cellHeight = horizontal ? 12 : 10;
    QFont font;
    // Liberation Serif has the metrics of the serif face the ruler was laid out with; any
    // serif face serves when it is missing.
    font.setFamilies({"Liberation Serif", "Times New Roman", "serif"});
    font.setStyleHint(QFont::Serif);
    font.setWeight(QFont::Normal);
    // The ruler's sizes are cell heights (ascent plus descent), Qt's pixel size is the em:
    // scale by the face's own proportion, measured large for precision.
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    const double cell = metrics.ascent() + metrics.descent();
    int pixels = cellHeight;
    if (cell > 0.0) pixels = std::clamp(static_cast<int>(std::lround(cellHeight * 100.0 / cell)), 1, cellHeight);
    font.setPixelSize(pixels);
    return font;
}

void CRulerView::updateRuler(const RulerUpdate& change) {
    scrollX = change.scrollX;
    scrollY = change.scrollY;
    workWidth = change.workWidth;
    workHeight = change.workHeight;
    zoom = change.zoomX;
    gridEnglish = change.gridEnglish;
    machineType = change.machineType;
    switch (rulerRedraw(change.kind, horizontal())) {
    case RulerRedraw::MoveMarker: {
        const std::int32_t mouse = horizontal() ? change.mouseX : change.mouseY;
        if (!markerFollows(horizontal() ? workWidth : workHeight, zoom, mouse)) return;
        ensureImage();
        std::int32_t& marker = horizontal() ? markerX : markerY;
        // The old marker goes first: inverting its line again restores what was under it.
        invertLine(marker);
        marker = mouse;
        invertLine(marker);
        update();
        return;
    }
    case RulerRedraw::DrawNow:
        ensureImage();
        drawRuler();
        dirty_ = false;
        update();
        return;
    case RulerRedraw::Invalidate:
        dirty_ = true;
        update();
        return;
    }
}

// A new size means a new picture, drawn at the paint; the marker goes with the old one.
void CRulerView::ensureImage() {
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (image_.size() == wanted) return;
    image_ = QImage(wanted, QImage::Format_RGB32);
    image_.fill(palette().color(QPalette::Window));
    dirty_ = true;
}

void CRulerView::drawRuler() {
    markerX = 0;
    markerY = 0;
    image_.fill(palette().color(QPalette::Window));
    const bool across = horizontal();
    const int thickness = across ? image_.height() : image_.width();
    const int length = across ? image_.width() : image_.height();
    QPainter painter(&image_);
    // The white band ends at the work size in pixels, neither zoomed nor scrolled; the
    // window background shows beyond it.
    const QRect band = across ? QRect(0, 0, std::max(0, workWidth), thickness) : QRect(0, 0, thickness, std::max(0, workHeight));
    painter.fillRect(band.intersected(image_.rect()), Qt::white);

    const QFont font = labelFont(across);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    // A label ends at its tick, so ticks a label's width past the end still show a part.
    const int labelReach = static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("88888"))));
    const int textHeight = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));

    RulerAxis axis;
    axis.machineType = machineType;
    axis.gridEnglish = gridEnglish;
    axis.workLength = across ? workWidth : workHeight;
    axis.zoom = zoom;
    axis.scroll = across ? scrollX : scrollY;
    for (const RulerTick& tick : rulerTicks(axis, 0, length + labelReach)) {
        // A one-pixel black line from the inset to the far edge of the ruler.
        const int depth = std::max(0, thickness - tick.inset);
        if (across) {
            painter.fillRect(QRect(tick.pixel, tick.inset, 1, depth), Qt::black);
        } else {
            painter.fillRect(QRect(tick.inset, tick.pixel, depth, 1), Qt::black);
        }
        if (!tick.label) continue;
        const QString text = QString::number(*tick.label);
        if (across) {
            painter.drawText(QRect(tick.pixel - labelReach, 0, labelReach, textHeight), Qt::AlignRight | Qt::AlignTop, text);
        } else {
            // Reading upwards from the tick, its top towards the ruler's left edge.
            painter.save();
            painter.translate(0, tick.pixel);
            painter.rotate(-90.0);
            painter.drawText(QRect(0, 0, labelReach, textHeight), Qt::AlignLeft | Qt::AlignTop, text);
            painter.restore();
        }
    }
}

void CRulerView::invertLine(std::int32_t at) {
    if (at < 0) return;
    if (horizontal()) {
        if (at >= image_.width()) return;
        for (int y = 0; y < image_.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            row[at] ^= 0x00FFFFFFu;
        }
    } else {
        if (at >= image_.height()) return;
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(at));
        for (int x = 0; x < image_.width(); ++x) row[x] ^= 0x00FFFFFFu;
    }
}

void CRulerView::paintEvent(QPaintEvent*) {
    ensureImage();
    if (dirty_) {
        dirty_ = false;
        drawRuler();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void CRulerView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (focusPane_) focusPane_->setFocus();
}

} // namespace korva
