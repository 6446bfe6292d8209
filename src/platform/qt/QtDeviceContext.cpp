/*
 * Implements DeviceContext either on a QImage, opening a painter of its own when needed, or on a
 * QPainter handed in. It maps logical coordinates to device pixels through the map mode and window
 * origin. Thin shapes on an RGB32 image go straight into the pixel memory: lines through a
 * rasterizer, fills, focus frames and stretched bitmaps through loops here. Other shapes go
 * through QPainter, and not-xor shapes are first drawn into a scratch mask and then xored pixel by
 * pixel. Every drawing widens a touched rectangle of device pixels. Coordinates are clamped or
 * clipped before they reach QPainter.
 */
#include "platform/qt/QtDeviceContext.h"

#include "model/Geometry.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace korva {

namespace {

// Colours of the scratch mask of a not-xor shape: which pixels the pen covers, which the brush.
constexpr QRgb MaskPen = 0xFF00FF00u;
constexpr QRgb MaskBrush = 0xFF0000FFu;
// The mask is cleared to this first, so a pixel that neither shape colour reached is left as it is
// by notXorShape.
constexpr QRgb MaskNone = 0xFF000000u;

// Device coordinates beyond this never reach QPainter: shapes that far out are either cut
// to the device first or are not visible at all.
constexpr double PainterLimit = 16777216.0; // 2^24
// Caps on the device pen width and the font pixel size, applied in devicePenWidth and qtFont, so a
// large logical value scaled by the map mode stays bounded.
constexpr int MaxPenWidth = 4096;
constexpr int MaxFontPixels = 4096;

// Colour keeps red in its lowest byte, then green, then blue; the top byte is ignored.
QColor qtColour(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

// A device that reports no resolution counts as 96 dpi, so the map-mode scale and clipBox's
// division never meet a zero.
int dpiOr96(int dpi) { return dpi > 0 ? dpi : 96; }

// The dash patterns of one-pixel pens, for the shapes QPainter draws (in pixels).
QList<qreal> dashPattern(PenStyle style) {
    // Lengths are in units of the pen width, which for the one-pixel cosmetic pen means pixels;
    // Solid and Null give an empty list and the pen stays solid.
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// Cuts the segment to the box; false when nothing of it lies inside.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                 double bottom) {
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0.0, t1 = 1.0;
    if (!clipSegmentToBox(x0, y0, dx, dy, Box{left, top, right, bottom}, t0, t1)) return false;
    // The original start is saved because both clipped ends are computed from it, and x0 and y0
    // are overwritten first.
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

// Clamps before the cast, because converting a double outside the int64 range is undefined.
std::int64_t clampToInt64(double v, double limit) {
    return static_cast<std::int64_t>(std::clamp(v, -limit, limit));
}

} // namespace

QtDeviceContext::QtDeviceContext(QImage& image) : image_(&image) {
    deviceWidth_ = image.width();
    deviceHeight_ = image.height();
    dpiX_ = dpiOr96(image.logicalDpiX());
    dpiY_ = dpiOr96(image.logicalDpiY());
    // Only a non-null RGB32 image gets direct pixel access; any other format leaves pixels_ unset.
    // The stride is bytes per line divided by four, since each pixel is one 32-bit word.
    if (!image.isNull() && image.format() == QImage::Format_RGB32) {
        // bits() detaches a shared image now, before any painter holds on to its memory.
        pixels_.pixels = reinterpret_cast<std::uint32_t*>(image.bits());
        pixels_.width = deviceWidth_;
        pixels_.height = deviceHeight_;
        pixels_.stride = static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4);
    }
    rasterizer_.setSurface(pixels_);
    // The rasterizer gets the initial pen, so segments drawn before any selectPen still have a
    // style and colour.
    rasterizer_.setPen(pen_.style, rgbOfColour(pen_.colour), rasterMode_);
}

// Saves the painter's state so the destructor's restore hands it back as it came. Size and
// resolution come from the painter's device when there is one; pixels_ stays empty and the
// rasterizer gets no surface.
QtDeviceContext::QtDeviceContext(QPainter& painter) : externalPainter_(&painter) {
    painter.save();
    if (const QPaintDevice* device = painter.device()) {
        deviceWidth_ = device->width();
        deviceHeight_ = device->height();
        dpiX_ = dpiOr96(device->logicalDpiX());
        dpiY_ = dpiOr96(device->logicalDpiY());
    }
    rasterizer_.setPen(pen_.style, rgbOfColour(pen_.colour), rasterMode_);
}

QtDeviceContext::~QtDeviceContext() {
    if (externalPainter_ != nullptr) externalPainter_->restore();
}

void QtDeviceContext::releasePainter() {
    // A painter of our own is closed after every drawing: another context on the same image
    // (a window context opened while a paint runs) could not start one otherwise.
    ownPainter_.reset();
}

QPainter& QtDeviceContext::painter() {
    if (externalPainter_ != nullptr) return *externalPainter_;
    if (!ownPainter_) {
        ownPainter_ = std::make_unique<QPainter>(image_);
        // Antialiasing is off so painter shapes land on whole pixels, like the direct paths.
        ownPainter_->setRenderHint(QPainter::Antialiasing, false);
        ownPainter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    return *ownPainter_;
}

void QtDeviceContext::setMapMode(MapMode mode) { mapMode_ = mode; }

// The rasterizer keeps its own copy of pen style, colour and raster mode, so each change to either
// the mode or the pen is passed on at once.
void QtDeviceContext::setRasterMode(RasterMode mode) {
    rasterMode_ = mode;
    rasterizer_.setPen(pen_.style, rgbOfColour(pen_.colour), rasterMode_);
}

void QtDeviceContext::selectPen(const Pen& pen) {
    pen_ = pen;
    rasterizer_.setPen(pen_.style, rgbOfColour(pen_.colour), rasterMode_);
}

// Text mode counts one unit per pixel; the other mode counts hundredths of an inch, so at 96 dpi
// 100 units are 96 pixels.
double QtDeviceContext::deviceX(double logicalX) const {
    const double offset = logicalX - static_cast<double>(origin_.x);
    return mapMode_ == MapMode::Text ? offset : offset * dpiX_ / 100.0;
}

// The offset is negated, so in the scaled mode a larger logical y lies higher on the device.
double QtDeviceContext::deviceY(double logicalY) const {
    const double offset = logicalY - static_cast<double>(origin_.y);
    return mapMode_ == MapMode::Text ? offset : -offset * dpiY_ / 100.0;
}

// In text mode the subtraction runs in 64 bits, so origins and coordinates near the int32 limits
// cannot overflow; otherwise the scaled value is rounded half up.
std::int64_t QtDeviceContext::devicePixelX(std::int32_t x) const {
    if (mapMode_ == MapMode::Text) return std::int64_t{x} - origin_.x;
    return devicePixel(deviceX(x));
}

std::int64_t QtDeviceContext::devicePixelY(std::int32_t y) const {
    if (mapMode_ == MapMode::Text) return std::int64_t{y} - origin_.y;
    return devicePixel(deviceY(y));
}

std::int64_t QtDeviceContext::devicePixel(double v) const {
    return clampToInt64(std::floor(v + 0.5), 1125899906842624.0); // 2^50, the rasterizer's own limit
}

// Each edge is rounded on its own and the pair reordered, so a rect whose top is its larger y (the
// y-up mode) still comes out with left <= right and top <= bottom.
QtDeviceContext::DeviceRect QtDeviceContext::toDevice(const Rect& bounds) const {
    const double x0 = std::floor(deviceX(bounds.left) + 0.5), x1 = std::floor(deviceX(bounds.right) + 0.5);
    const double y0 = std::floor(deviceY(bounds.top) + 0.5), y1 = std::floor(deviceY(bounds.bottom) + 0.5);
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Width 1 in text mode, and width 0 or less in any mode, is one pixel. Any other width is scaled
// by the resolution and rounded: width 1 at 300 dpi in the scaled mode gives floor(3 + 0.5) = 3
// pixels. The result stays between 1 and MaxPenWidth.
int QtDeviceContext::devicePenWidth() const {
    if (pen_.width <= 1 && (pen_.width <= 0 || mapMode_ == MapMode::Text)) return 1;
    const double width = mapMode_ == MapMode::Text ? pen_.width : std::floor(pen_.width * dpiX_ / 100.0 + 0.5);
    return static_cast<int>(std::clamp(width, 1.0, static_cast<double>(MaxPenWidth)));
}

QPen QtDeviceContext::qtPen() const {
    if (pen_.style == PenStyle::Null) return QPen(Qt::NoPen);
    const int width = devicePenWidth();
    if (width == 1) {
        // A cosmetic pen: one device pixel whatever the painter's transform.
        QPen pen(qtColour(pen_.colour), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        const QList<qreal> dashes = dashPattern(pen_.style);
        if (!dashes.isEmpty()) pen.setDashPattern(dashes);
        return pen;
    }
    // Wider pens are drawn solid with round caps and joins unless the logical width was 1, below.
    QPen pen(qtColour(pen_.colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A pen of logical width 1 keeps its style where the map mode makes it wider (on a
    // printer); its dashes then grow with it.
    if (pen_.width <= 1) {
        const QList<qreal> dashes = dashPattern(pen_.style);
        if (!dashes.isEmpty()) {
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern(dashes);
        }
    }
    return pen;
}

QFont QtDeviceContext::qtFont() const {
    QFont font(QString::fromStdString(font_.family));
    // Height 0 stands for 12 units and a negative height counts by its size. Example: height -10
    // at 200 dpi in the scaled mode gives 20 pixels.
    const double height = font_.height == 0 ? 12.0 : std::abs(static_cast<double>(font_.height));
    const double pixels = mapMode_ == MapMode::Text ? height : height * dpiY_ / 100.0;
    font.setPixelSize(static_cast<int>(std::clamp(std::floor(pixels + 0.5), 1.0, double{MaxFontPixels})));
    font.setBold(font_.bold);
    return font;
}

// Low edges are floored and high edges ceiled to cover whole pixels. They are first clamped to
// four times PainterLimit so the int64 conversion stays bounded; touchPixels then cuts them to the
// device.
void QtDeviceContext::touch(double left, double top, double right, double bottom) {
    const double limit = 4.0 * PainterLimit;
    touchPixels(clampToInt64(std::floor(left), limit), clampToInt64(std::floor(top), limit),
                clampToInt64(std::ceil(right), limit), clampToInt64(std::ceil(bottom), limit));
}

// Edges are half-open: right and bottom are the first pixels outside.
void QtDeviceContext::touchPixels(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, deviceWidth_);
    bottom = std::min<std::int64_t>(bottom, deviceHeight_);
    if (left >= right || top >= bottom) return;
    // While touchedLeft_ >= touchedRight_ the touched area is empty, so the first non-empty area
    // replaces it and later ones only grow it; areas wholly off the device are dropped above.
    if (touchedLeft_ >= touchedRight_) {
        touchedLeft_ = left;
        touchedTop_ = top;
        touchedRight_ = right;
        touchedBottom_ = bottom;
        return;
    }
    touchedLeft_ = std::min(touchedLeft_, left);
    touchedTop_ = std::min(touchedTop_, top);
    touchedRight_ = std::max(touchedRight_, right);
    touchedBottom_ = std::max(touchedBottom_, bottom);
}

// The extent already lies within the device, so its edges fit in int.
QRect QtDeviceContext::touchedRect() const {
    if (touchedLeft_ >= touchedRight_) return {};
    return QRect(static_cast<int>(touchedLeft_), static_cast<int>(touchedTop_),
                 static_cast<int>(touchedRight_ - touchedLeft_), static_cast<int>(touchedBottom_ - touchedTop_));
}

void QtDeviceContext::moveTo(std::int32_t x, std::int32_t y) {
    // A polyline drawn as moveTo/lineTo pairs keeps its dashes running; a jump restarts them.
    if (x != current_.x || y != current_.y) rasterizer_.restartPattern();
    current_ = {x, y};
}

void QtDeviceContext::lineTo(std::int32_t x, std::int32_t y) {
    const Point from = current_;
    current_ = {x, y};
    // The current point moves even when nothing is drawn, so the next lineTo still starts from
    // here.
    if (pen_.style == PenStyle::Null || !drawable()) return;
    const std::int64_t ax = devicePixelX(from.x), ay = devicePixelY(from.y);
    const std::int64_t bx = devicePixelX(x), by = devicePixelY(y);
    // The touched box includes both end pixels, hence the + 1 on the high edges.
    if (fastPixels() && devicePenWidth() == 1) {
        rasterizer_.drawSegment(ax, ay, bx, by);
        touchPixels(std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1);
        return;
    }
    drawLineWithPainter(static_cast<double>(ax), static_cast<double>(ay), static_cast<double>(bx),
                        static_cast<double>(by));
}

// Draws what moveTo followed by lineTo for each point would. On the direct path it maps every
// point at once into devicePoints_, which is reused across calls and holds x and y interleaved,
// and passes them to the rasterizer in one call.
void QtDeviceContext::polyline(std::span<const Point> points) {
    if (points.empty()) return;
    moveTo(points.front().x, points.front().y);
    if (points.size() == 1) return;
    if (pen_.style == PenStyle::Null || !drawable() || !fastPixels() || devicePenWidth() != 1) {
        for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
        return;
    }
    // Leaves the current point where the lineTo loop would have left it.
    current_ = points.back();
    devicePoints_.resize(2 * points.size());
    std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
    if (mapMode_ == MapMode::Text) {
        // One unit a pixel: a plain shift by the origin, in the loop the screen spends most on.
        const std::int64_t ox = origin_.x, oy = origin_.y;
        // The bounds are gathered on the int32 inputs and shifted once afterwards; each
        // subtraction runs in 64 bits because ox and oy are int64.
        std::int32_t minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::int32_t x = points[i].x, y = points[i].y;
            devicePoints_[2 * i] = x - ox;
            devicePoints_[2 * i + 1] = y - oy;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        left = minX - ox;
        right = maxX - ox;
        top = minY - oy;
        bottom = maxY - oy;
    } else {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::int64_t x = devicePixelX(points[i].x), y = devicePixelY(points[i].y);
            devicePoints_[2 * i] = x;
            devicePoints_[2 * i + 1] = y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    rasterizer_.drawPolyline(devicePoints_);
    touchPixels(left, top, right + 1, bottom + 1);
}

void QtDeviceContext::drawLineWithPainter(double x0, double y0, double x1, double y1) {
    if (x0 == x1 && y0 == y1 && devicePenWidth() == 1) return; // a one-pixel line of no length paints nothing
    // The segment is cut to the device plus a margin wider than the pen, so QPainter never sees
    // huge coordinates and caps just outside the edge still reach it.
    const double margin = devicePenWidth() + 4.0;
    if (!clipSegment(x0, y0, x1, y1, -margin, -margin, deviceWidth_ + margin, deviceHeight_ + margin)) return;
    const QLineF line(x0, y0, x1, y1);
    const QPen pen = qtPen();
    // Half the pen plus two pixels, enough for caps and rounding; it bounds both the touched area
    // and the not-xor mask area.
    const double reach = devicePenWidth() / 2.0 + 2.0;
    const double left = std::min(x0, x1) - reach, right = std::max(x0, x1) + reach;
    const double top = std::min(y0, y1) - reach, bottom = std::max(y0, y1) + reach;
    // Not-xor on direct pixels draws the line into the mask, then inverts the covered pixels
    // instead of painting them.
    if (rasterMode_ == RasterMode::NotXor && fastPixels()) {
        const QRect area(QPoint(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top))),
                         QPoint(static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))));
        notXorShape(area, [&](QPainter& p) {
            QPen maskPen = pen;
            maskPen.setColor(QColor::fromRgb(MaskPen));
            p.setPen(maskPen);
            p.drawLine(line);
        });
        return;
    }
    QPainter& p = painter();
    p.setPen(pen);
    p.drawLine(line);
    touch(left, top, right, bottom);
    releasePainter();
}

// drawShape paints into mask_ in MaskPen and MaskBrush, translated so the area's top-left is the
// mask's origin. Each image pixel under a pen or brush mask pixel is then xored. Every caller
// checks fastPixels first, because the xor loop writes pixels_ directly.
template <class DrawShape>
void QtDeviceContext::notXorShape(const QRect& deviceBounds, DrawShape drawShape) {
    const QRect area = deviceBounds.intersected(QRect(0, 0, deviceWidth_, deviceHeight_));
    if (area.isEmpty()) return;
    // The mask only ever grows and is reused across calls; the part in use is cleared below.
    if (mask_.width() < area.width() || mask_.height() < area.height())
        mask_ = QImage(std::max(mask_.width(), area.width()), std::max(mask_.height(), area.height()),
                       QImage::Format_RGB32);
    {
        QPainter p(&mask_);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Source composition writes the colours as given, so each mask pixel holds exactly one of
        // the three mask values.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(0, 0, area.width(), area.height()), QColor::fromRgb(MaskNone));
        p.setClipRect(QRect(0, 0, area.width(), area.height()));
        p.translate(-area.left(), -area.top());
        drawShape(p);
    }
    // Xor with the inverted colour gives ~(pixel ^ colour) in the colour bits and leaves the alpha
    // byte alone; drawing the same shape a second time restores the pixels.
    const std::uint32_t penXor = ~rgbOfColour(pen_.colour) & 0x00FFFFFFu;
    const std::uint32_t brushXor = ~rgbOfColour(brush_.colour) & 0x00FFFFFFu;
    for (int y = 0; y < area.height(); ++y) {
        const auto* maskRow = reinterpret_cast<const QRgb*>(mask_.constScanLine(y));
        std::uint32_t* row = pixels_.pixels + static_cast<std::ptrdiff_t>(area.top() + y) * pixels_.stride + area.left();
        for (int x = 0; x < area.width(); ++x) {
            if (maskRow[x] == MaskPen)
                row[x] ^= penXor;
            else if (maskRow[x] == MaskBrush)
                row[x] ^= brushXor;
        }
    }
    touchPixels(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
}

void QtDeviceContext::ellipse(const Rect& bounds) {
    if (!drawable()) return;
    const DeviceRect r = toDevice(bounds);
    // Less than one pixel in either direction draws nothing.
    if (r.right - r.left < 1.0 || r.bottom - r.top < 1.0) return;
    const bool hasPen = pen_.style != PenStyle::Null;
    const int width = hasPen ? devicePenWidth() : 0;
    const double reach = width / 2.0 + 2.0;
    // Wholly outside the device by more than the pen's reach: nothing can show.
    if (r.right + reach < 0 || r.bottom + reach < 0 || r.left - reach > deviceWidth_ || r.top - reach > deviceHeight_)
        return;
    // Far beyond the device a curve is not worth drawing exactly: it is hidden anyway unless
    // it is so large that its visible part is nearly straight, which QPainter cannot handle.
    if (std::max({std::abs(r.left), std::abs(r.top), std::abs(r.right), std::abs(r.bottom)}) > PainterLimit) return;
    // The outline runs on the outermost pixels inside the bounds, as on a screen device.
    const QRectF shape(r.left, r.top, r.right - r.left - 1.0, r.bottom - r.top - 1.0);
    // The vertex discs (4 by 4 pixels, one-pixel pen, filled) are drawn by the ten thousand in
    // a paint; at that size the ellipse covers exactly the box: a ring of pen pixels around
    // the brush pixels.
    if (fastPixels() && rasterMode_ == RasterMode::Copy && width == 1 && pen_.style == PenStyle::Solid &&
        !brush_.hollow && r.right - r.left == 4.0 && r.bottom - r.top == 4.0 && r.left == std::floor(r.left) &&
        r.top == std::floor(r.top)) {
        // The whole 4 by 4 block in the pen colour, then its 2 by 2 centre in the brush colour.
        const auto x = static_cast<std::int64_t>(r.left), y = static_cast<std::int64_t>(r.top);
        fillDeviceRect(x, y, x + 4, y + 4, rgbOfColour(pen_.colour), RasterMode::Copy);
        fillDeviceRect(x + 1, y + 1, x + 3, y + 3, rgbOfColour(brush_.colour), RasterMode::Copy);
        touch(r.left, r.top, r.right, r.bottom);
        return;
    }
    const QBrush brush = brush_.hollow ? QBrush(Qt::NoBrush) : QBrush(qtColour(brush_.colour));
    // Not-xor on direct pixels goes through the mask, with the pen and brush drawn in their mask
    // colours.
    if (rasterMode_ == RasterMode::NotXor && fastPixels()) {
        const QRect area(QPoint(static_cast<int>(std::floor(r.left - reach)), static_cast<int>(std::floor(r.top - reach))),
                         QPoint(static_cast<int>(std::ceil(r.right + reach)), static_cast<int>(std::ceil(r.bottom + reach))));
        notXorShape(area, [&](QPainter& p) {
            QPen maskPen = qtPen();
            maskPen.setColor(QColor::fromRgb(MaskPen));
            p.setPen(maskPen);
            p.setBrush(brush_.hollow ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgb(MaskBrush)));
            p.drawEllipse(shape);
        });
        return;
    }
    QPainter& p = painter();
    p.setPen(qtPen());
    p.setBrush(brush);
    p.drawEllipse(shape);
    touch(r.left - reach, r.top - reach, r.right + reach, r.bottom + reach);
    releasePainter();
}

// Draws a half-open device rectangle cut to the device. Example: left -3 and right 5 on a
// 4-pixel-wide device fill columns 0 to 3.
void QtDeviceContext::fillDeviceRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                                     std::uint32_t rgb, RasterMode mode) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, deviceWidth_);
    bottom = std::min<std::int64_t>(bottom, deviceHeight_);
    if (left >= right || top >= bottom) return;
    // Copy writes the colour with full alpha; NotXor inverts as notXorShape does, so a second fill
    // restores the pixels.
    const std::uint32_t copyValue = 0xFF000000u | rgb;
    const std::uint32_t xorValue = ~rgb & 0x00FFFFFFu;
    for (std::int64_t y = top; y < bottom; ++y) {
        std::uint32_t* row = pixels_.pixels + static_cast<std::ptrdiff_t>(y) * pixels_.stride;
        for (std::int64_t x = left; x < right; ++x) {
            if (mode == RasterMode::NotXor)
                row[x] ^= xorValue;
            else
                row[x] = copyValue;
        }
    }
    touchPixels(left, top, right, bottom);
}

void QtDeviceContext::rectangle(const Rect& bounds) {
    if (!drawable()) return;
    const DeviceRect r = toDevice(bounds);
    if (r.right - r.left < 1.0 || r.bottom - r.top < 1.0) return;
    const bool hasPen = pen_.style != PenStyle::Null;
    const int width = hasPen ? devicePenWidth() : 0;
    // Device edges are half-open: the frame's right column is rt - 1 and its bottom row b - 1.
    const std::int64_t l = devicePixel(r.left), t = devicePixel(r.top);
    const std::int64_t rt = devicePixel(r.right), b = devicePixel(r.bottom);

    if (fastPixels() && width <= 1) {
        if (!brush_.hollow) {
            // Without a pen the filled area loses its last column and row, as on a screen device.
            const std::int64_t inset = hasPen ? 1 : 0;
            // Example: l 0 and rt 10 with a pen fill columns 1 to 8 inside a frame at 0 and 9;
            // without a pen they fill 0 to 8.
            fillDeviceRect(l + inset, t + inset, rt - 1, b - 1, rgbOfColour(brush_.colour), rasterMode_);
        }
        if (hasPen) {
            // Every frame pixel exactly once: a closed loop of segments that each leave out
            // their end, or a single run when the frame is one pixel thin.
            const std::int32_t phase = rasterizer_.patternPosition();
            // The frame starts its dash pattern fresh; the phase saved just before is restored
            // afterwards, so later lines continue where they left off.
            rasterizer_.restartPattern();
            if (rt - l == 1 || b - t == 1) {
                rasterizer_.drawSegment(l, t, rt - l == 1 ? l : rt, rt - l == 1 ? b : t);
            } else {
                rasterizer_.drawSegment(l, t, rt - 1, t);
                rasterizer_.drawSegment(rt - 1, t, rt - 1, b - 1);
                rasterizer_.drawSegment(rt - 1, b - 1, l, b - 1);
                rasterizer_.drawSegment(l, b - 1, l, t);
            }
            rasterizer_.setPatternPosition(phase);
            touchPixels(l, t, rt, b);
        }
        return;
    }

    // Edges beyond the device are pulled in to just outside it: what shows does not change.
    const double margin = width + 16.0;
    auto pullX = [&](double v) { return std::clamp(v, -margin, deviceWidth_ + margin); };
    auto pullY = [&](double v) { return std::clamp(v, -margin, deviceHeight_ + margin); };
    // One is taken off the right and bottom so the outline lands on the last pixels inside the
    // bounds, as in the ellipse.
    const double left = pullX(r.left), right = pullX(r.right - 1.0);
    const double top = pullY(r.top), bottom = pullY(r.bottom - 1.0);
    const QRectF shape(left, top, right - left, bottom - top);
    const double reach = width / 2.0 + 2.0;
    if (rasterMode_ == RasterMode::NotXor && fastPixels()) {
        const QRect area(QPoint(static_cast<int>(std::floor(left - reach)), static_cast<int>(std::floor(top - reach))),
                         QPoint(static_cast<int>(std::ceil(right + reach)), static_cast<int>(std::ceil(bottom + reach))));
        notXorShape(area, [&](QPainter& p) {
            QPen maskPen = qtPen();
            maskPen.setColor(QColor::fromRgb(MaskPen));
            p.setPen(maskPen);
            p.setBrush(brush_.hollow ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgb(MaskBrush)));
            p.drawRect(shape);
        });
        return;
    }
    QPainter& p = painter();
    QPen pen = qtPen();
    // Mitre joins give wide frames square corners.
    if (width > 1) pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(brush_.hollow ? QBrush(Qt::NoBrush) : QBrush(qtColour(brush_.colour)));
    p.drawRect(shape);
    touch(left - reach, top - reach, right + reach, bottom + reach);
    releasePainter();
}

void QtDeviceContext::fillRect(const Rect& bounds, Colour colour) {
    if (!drawable()) return;
    const DeviceRect r = toDevice(bounds);
    // Fills ignore the pen and the raster mode: the given colour is always copied.
    if (fastPixels()) {
        fillDeviceRect(devicePixel(r.left), devicePixel(r.top), devicePixel(r.right), devicePixel(r.bottom),
                       rgbOfColour(colour), RasterMode::Copy);
        return;
    }
    // On the painter path the edges are cut to one pixel outside the device before they reach
    // QPainter.
    const double left = std::max(r.left, -1.0), top = std::max(r.top, -1.0);
    const double right = std::min(r.right, deviceWidth_ + 1.0), bottom = std::min(r.bottom, deviceHeight_ + 1.0);
    if (left >= right || top >= bottom) return;
    painter().fillRect(QRectF(left, top, right - left, bottom - top), qtColour(colour));
    touch(left, top, right, bottom);
    releasePainter();
}

// Draws nothing without direct pixel access.
void QtDeviceContext::focusRect(const Rect& bounds) {
    if (!fastPixels() || !drawable()) return;
    const DeviceRect r = toDevice(bounds);
    const std::int64_t l = devicePixel(r.left), t = devicePixel(r.top);
    const std::int64_t rt = devicePixel(r.right), b = devicePixel(r.bottom);
    if (rt <= l || b <= t) return;
    const std::int64_t width = deviceWidth_, height = deviceHeight_;
    // Every other pixel of the frame is inverted, on a checkerboard fixed to the device, so
    // the second drawing inverts exactly the same pixels back.
    auto flip = [&](std::int64_t x, std::int64_t y) {
        // The parity of x + y fixes the pattern to device pixels, so it stays the same whatever
        // the scroll or the rectangle's position.
        if (((x + y) & 1) == 0) pixels_.pixels[static_cast<std::ptrdiff_t>(y) * pixels_.stride + x] ^= 0x00FFFFFFu;
    };
    auto row = [&](std::int64_t y) {
        if (y < 0 || y >= height) return;
        for (std::int64_t x = std::max<std::int64_t>(l, 0); x < std::min(rt, width); ++x) flip(x, y);
    };
    auto column = [&](std::int64_t x) {
        if (x < 0 || x >= width) return;
        // Columns skip the top and bottom rows, which the row calls flip, and the != checks below
        // skip a second row or column on a frame one pixel tall or wide, so no pixel is flipped
        // twice.
        for (std::int64_t y = std::max<std::int64_t>(t + 1, 0); y < std::min(b - 1, height); ++y) flip(x, y);
    };
    row(t);
    if (b - 1 != t) row(b - 1);
    column(l);
    if (rt - 1 != l) column(rt - 1);
    touchPixels(l, t, rt, b);
}

void QtDeviceContext::stretchBitmap(const Bitmap& bitmap, const Rect& source, const Rect& target) {
    if (!drawable() || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > (1 << 28)) return;
    // Refuses a pixel array too short for width by height; dividing by the width avoids
    // multiplying width by height, which could overflow.
    if (bitmap.pixels.size() / static_cast<std::size_t>(bitmap.width) < static_cast<std::size_t>(bitmap.height)) return;

    // Source edges in bitmap pixels and the device edges they land on; a reversed source
    // becomes a reversed target, then the source is cut to the bitmap and the target with it.
    double sx0 = source.left, sx1 = source.right, sy0 = source.top, sy1 = source.bottom;
    // The target edges are converted to device coordinates before any swap, so a reversed source
    // mirrors the picture.
    double tx0 = deviceX(target.left), tx1 = deviceX(target.right);
    double ty0 = deviceY(target.top), ty1 = deviceY(target.bottom);
    if (sx1 < sx0) {
        std::swap(sx0, sx1);
        std::swap(tx0, tx1);
    }
    if (sy1 < sy0) {
        std::swap(sy0, sy1);
        std::swap(ty0, ty1);
    }
    // An empty source or a target of zero size draws nothing.
    if (sx1 - sx0 <= 0.0 || sy1 - sy0 <= 0.0 || tx1 == tx0 || ty1 == ty0) return;
    // Scale is device pixels per source pixel, negative when the target runs backwards; the origin
    // is where source coordinate 0 would land. Example: source 0 to 10 onto device 0 to 20 gives
    // scale 2 and origin 0.
    const double scaleX = (tx1 - tx0) / (sx1 - sx0);
    const double scaleY = (ty1 - ty0) / (sy1 - sy0);
    const double cutX0 = std::max(sx0, 0.0), cutX1 = std::min(sx1, static_cast<double>(bitmap.width));
    const double cutY0 = std::max(sy0, 0.0), cutY1 = std::min(sy1, static_cast<double>(bitmap.height));
    if (cutX1 <= cutX0 || cutY1 <= cutY0) return;
    const double originX = tx0 - sx0 * scaleX, originY = ty0 - sy0 * scaleY;
    // The cut source edges mapped to the device give the visible extent, reordered for negative
    // scales.
    const double left = std::min(originX + cutX0 * scaleX, originX + cutX1 * scaleX);
    const double right = std::max(originX + cutX0 * scaleX, originX + cutX1 * scaleX);
    const double top = std::min(originY + cutY0 * scaleY, originY + cutY1 * scaleY);
    const double bottom = std::max(originY + cutY0 * scaleY, originY + cutY1 * scaleY);
    if (right <= 0.0 || bottom <= 0.0 || left >= deviceWidth_ || top >= deviceHeight_) return;

    if (fastPixels()) {
        // Nearest pixel, as a colour-on-colour stretch does: every device pixel whose centre
        // lies in the target takes the source pixel under that centre. Only the visible
        // pixels are visited, so no stretch is too large.
        const auto firstPixel = [](double edge, int limit) {
            // Returns the first pixel whose centre, x + 0.5, is at or past the edge: edge 2.3
            // gives ceil(1.8) = 2, and edge 2.6 gives 3.
            return static_cast<int>(std::clamp(std::ceil(edge - 0.5), 0.0, static_cast<double>(limit)));
        };
        const int x0 = firstPixel(left, deviceWidth_), x1 = firstPixel(right, deviceWidth_);
        const int y0 = firstPixel(top, deviceHeight_), y1 = firstPixel(bottom, deviceHeight_);
        if (x0 >= x1 || y0 >= y1) return;
        const auto sourceIndex = [](double device, double origin, double scale, double low, double high) {
            // The source index under a pixel centre, kept inside the cut source so rounding at the
            // edges never reads outside it. Example: scale 2, origin 0: device pixel 5 has centre
            // 5.5, which maps to 2.75, so index 2.
            const double v = std::floor((device + 0.5 - origin) / scale);
            return static_cast<std::size_t>(std::clamp(v, low, high - 1.0));
        };
        // Column indexes are worked out once and shared by every row.
        std::vector<std::size_t> columns(static_cast<std::size_t>(x1 - x0));
        for (int x = x0; x < x1; ++x)
            columns[static_cast<std::size_t>(x - x0)] = sourceIndex(x, originX, scaleX, cutX0, cutX1);
        for (int y = y0; y < y1; ++y) {
            const std::size_t sourceRow = sourceIndex(y, originY, scaleY, cutY0, cutY1);
            const std::uint32_t* picture = bitmap.pixels.data() + sourceRow * static_cast<std::size_t>(bitmap.width);
            std::uint32_t* row = pixels_.pixels + static_cast<std::ptrdiff_t>(y) * pixels_.stride;
            // Alpha is forced to full, whatever the bitmap's top byte holds.
            for (int x = x0; x < x1; ++x) row[x] = 0xFF000000u | picture[columns[static_cast<std::size_t>(x - x0)]];
        }
        touchPixels(x0, y0, x1, y1);
        return;
    }

    // The painter path is skipped beyond PainterLimit, since QPainter does not get such
    // coordinates.
    if (std::max({std::abs(left), std::abs(right), std::abs(top), std::abs(bottom)}) > PainterLimit) return;
    // The QImage wraps the bitmap's own memory without copying, so it must not outlive this call.
    const QImage picture(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                         static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_RGB32);
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The transform takes source pixels to the device, so drawImage copies the cut source
    // rectangle onto itself in source units; with smooth transform off, sampling stays
    // nearest-pixel.
    p.setTransform(QTransform(scaleX, 0.0, 0.0, scaleY, originX, originY), true);
    const QRectF cut(cutX0, cutY0, cutX1 - cutX0, cutY1 - cutY0);
    p.drawImage(cut, picture, cut);
    p.restore();
    touch(left, top, right, bottom);
    releasePainter();
}

void QtDeviceContext::textOut(std::int32_t x, std::int32_t y, const std::string& utf8) {
    const double px = deviceX(x), py = deviceY(y);
    if (!drawable() || std::abs(px) > PainterLimit || std::abs(py) > PainterLimit || utf8.empty()) return;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QPainter& p = painter();
    p.save();
    const QFont font = qtFont();
    p.setFont(font);
    p.setPen(qtColour(textColour_));
    p.translate(px, py);
    // Escapement is in tenths of a degree, reduced modulo 3600 and negated, because QPainter turns
    // positive angles clockwise. Example: 900 rotates by -90, so the text runs upward.
    if (font_.escapementTenths != 0) p.rotate(-(font_.escapementTenths % 3600) / 10.0);
    const QFontMetricsF metrics(font, p.device());
    const double advance = metrics.horizontalAdvance(text);
    // y is the text's top: the baseline is drawn one ascent below it. Right alignment shifts by
    // the whole advance and centre alignment by half.
    const double shift = textAlign_ == TextAlign::Left ? 0.0 : textAlign_ == TextAlign::Center ? -advance / 2.0 : -advance;
    p.drawText(QPointF(shift, metrics.ascent()), text);
    // The touched area is the text box plus 2 pixels on each side, mapped through the translation
    // and rotation to its bounding box.
    const QRectF drawn = p.transform().mapRect(QRectF(shift - 2.0, -2.0, advance + 4.0, metrics.height() + 4.0));
    p.restore();
    touch(drawn.left(), drawn.top(), drawn.right(), drawn.bottom());
    releasePainter();
}

// Inverts deviceX and deviceY for the device corners, rounding and saturating to int32. Example:
// origin 0 at 96 dpi in the scaled mode maps a width of 960 pixels to 1000 units, and the bottom
// edge gets a smaller y than the top.
Rect QtDeviceContext::clipBox() const {
    auto logicalX = [&](double device) {
        const double units = mapMode_ == MapMode::Text ? device : device * 100.0 / dpiX_;
        return saturateToInt32(std::floor(static_cast<double>(origin_.x) + units + 0.5));
    };
    auto logicalY = [&](double device) {
        const double units = mapMode_ == MapMode::Text ? device : -device * 100.0 / dpiY_;
        return saturateToInt32(std::floor(static_cast<double>(origin_.y) + units + 0.5));
    };
    return {logicalX(0.0), logicalY(0.0), logicalX(deviceWidth_), logicalY(deviceHeight_)};
}

} // namespace korva
