#include "shell/CommandIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace korva {

namespace {

// Every image is drawn on a 32 x 32 grid of logical units and scaled to the pixel size asked
// for, so one drawing serves 16, 24 and 32 pixels alike.
constexpr double kGrid = 32.0;

// The thread colours match the defaults of the pattern view, so a tool's button shows the
// colour its element will have.
const QColor kLineGreen(0, 190, 0);
const QColor kArcPink(255, 0, 128);
const QColor kStepBlue(0, 0, 255);
const QColor kOutline(64, 64, 64);
const QColor kGuide(150, 150, 150);
const QColor kLightGrey(205, 205, 205);
const QColor kPaper(255, 255, 255);
const QColor kAccent(30, 110, 220);
const QColor kFolder(246, 200, 80);
const QColor kFolderBack(222, 168, 50);
const QColor kFolderEdge(150, 105, 20);
const QColor kDeleteRed(220, 30, 30);
const QColor kFabric(250, 238, 212);
const QColor kSky(176, 214, 250);
const QColor kSun(255, 196, 30);
const QColor kSteel(200, 206, 214);

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degreesValue) { return degreesValue * std::numbers::pi / 180.0; }

// Qt measures arc angles counter-clockwise on the screen with y pointing down.
double screenAngle(QPointF centre, QPointF p) {
    return degrees(std::atan2(-(p.y() - centre.y()), p.x() - centre.x()));
}

QPointF onCircle(QPointF centre, double radius, double angleDegrees) {
    const double a = radians(angleDegrees);
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

double positiveDegrees(double value) {
    double v = std::fmod(value, 360.0);
    return v < 0.0 ? v + 360.0 : v;
}

// Continues the path (which stands at a) with the circular arc from a through t to b, the way
// the editor's three-point arcs are defined; collinear points give the straight piece.
void arcThrough(QPainterPath& path, QPointF a, QPointF t, QPointF b) {
    const double d = 2.0 * (a.x() * (t.y() - b.y()) + t.x() * (b.y() - a.y()) + b.x() * (a.y() - t.y()));
    if (std::abs(d) < 1e-9) {
        path.lineTo(b);
        return;
    }
    const double a2 = a.x() * a.x() + a.y() * a.y();
    const double t2 = t.x() * t.x() + t.y() * t.y();
    const double b2 = b.x() * b.x() + b.y() * b.y();
    const QPointF centre((a2 * (t.y() - b.y()) + t2 * (b.y() - a.y()) + b2 * (a.y() - t.y())) / d,
                         (a2 * (b.x() - t.x()) + t2 * (a.x() - b.x()) + b2 * (t.x() - a.x())) / d);
    const double radius = std::hypot(a.x() - centre.x(), a.y() - centre.y());
    const double start = screenAngle(centre, a);
    const double toEnd = positiveDegrees(screenAngle(centre, b) - start);
    const double toThrough = positiveDegrees(screenAngle(centre, t) - start);
    const double sweep = toThrough < toEnd ? toEnd : toEnd - 360.0;
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, sweep);
}

// The through point of one arch standing on the chord a-b: off the chord's middle by height,
// on the left of the direction of travel for a positive height.
QPointF archTop(QPointF a, QPointF b, double height) {
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF u = (b - a) / length;
    return (a + b) / 2.0 + height * QPointF(u.y(), -u.x());
}

// A run of arches over the chords of a guide (consecutive points): alternating sides make a
// wave, one side an arch row.
QPainterPath archRun(const std::vector<QPointF>& guide, double height, bool alternate) {
    QPainterPath path(guide.front());
    double side = 1.0;
    for (std::size_t i = 1; i < guide.size(); ++i) {
        arcThrough(path, guide[i - 1], archTop(guide[i - 1], guide[i], side * height), guide[i]);
        if (alternate) {
            side = -side;
        }
    }
    return path;
}

std::vector<QPointF> straightGuide(QPointF from, QPointF to, int chords) {
    std::vector<QPointF> points;
    for (int i = 0; i <= chords; ++i) {
        points.push_back(from + (to - from) * (static_cast<double>(i) / chords));
    }
    return points;
}

std::vector<QPointF> circularGuide(QPointF centre, double radius, double fromDegrees, double toDegrees,
                                   int chords) {
    std::vector<QPointF> points;
    for (int i = 0; i <= chords; ++i) {
        points.push_back(onCircle(centre, radius,
                                  fromDegrees + (toDegrees - fromDegrees) * static_cast<double>(i) / chords));
    }
    return points;
}

QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path = polyline(points);
    path.closeSubpath();
    return path;
}

// Drawing helpers on the 32-unit grid. Strokes never get thinner than one device pixel, so
// the 16-pixel images keep every line the larger ones have.
class IconCanvas {
  public:
    IconCanvas(QPainter& painter, int size) : p(painter), unitsPerPixel(kGrid / size) {
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / kGrid, size / kGrid);
    }

    double width(double logical) const { return std::max(logical, unitsPerPixel); }

    QPen pen(const QColor& colour, double logicalWidth) const {
        return QPen(colour, width(logicalWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    // Dash and gap in grid units, so the pattern does not scale with the pen width.
    QPen dashedPen(const QColor& colour, double logicalWidth, double dash, double gap) const {
        const double w = width(logicalWidth);
        QPen result(colour, w, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        result.setDashPattern({dash / w, gap / w});
        return result;
    }

    void stroke(const QPainterPath& path, const QPen& strokePen) {
        p.setBrush(Qt::NoBrush);
        p.setPen(strokePen);
        p.drawPath(path);
    }

    void stroke(const QPainterPath& path, const QColor& colour, double logicalWidth) {
        stroke(path, pen(colour, logicalWidth));
    }

    void line(QPointF a, QPointF b, const QPen& strokePen) { stroke(polyline({a, b}), strokePen); }

    void line(QPointF a, QPointF b, const QColor& colour, double logicalWidth) {
        line(a, b, pen(colour, logicalWidth));
    }

    void shape(const QPainterPath& path, const QBrush& fill, const QColor& outline = kOutline,
               double outlineWidth = 1.3) {
        p.setBrush(fill);
        if (outline.isValid()) {
            p.setPen(pen(outline, outlineWidth));
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawPath(path);
    }

    void disc(QPointF centre, double radius, const QColor& fill) {
        QPainterPath path;
        path.addEllipse(centre, radius, radius);
        shape(path, fill, QColor());
    }

    // The vertex marker of the pattern view: a small square on a clicked point.
    void node(QPointF centre, bool hollow = false) {
        const double half = 2.0;
        QPainterPath path;
        path.addRect(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
        shape(path, hollow ? kPaper : kOutline, kOutline, 1.0);
    }

    // A filled arrow head with its tip at tip, pointing away from from.
    void arrowHead(QPointF tip, QPointF from, const QColor& colour, double length, double halfWidth) {
        const double d = std::hypot(tip.x() - from.x(), tip.y() - from.y());
        const QPointF u = (tip - from) / d;
        const QPointF n(-u.y(), u.x());
        const QPointF base = tip - u * length;
        shape(polygon({tip, base + n * halfWidth, base - n * halfWidth}), colour, colour, 0.8);
    }

    // A straight arrow with a filled head.
    void arrow(QPointF from, QPointF tip, const QColor& colour, double logicalWidth, double head) {
        const double d = std::hypot(tip.x() - from.x(), tip.y() - from.y());
        const QPointF u = (tip - from) / d;
        QPen shaft = pen(colour, logicalWidth);
        shaft.setCapStyle(Qt::FlatCap);
        line(from, tip - u * (head * 0.8), shaft);
        arrowHead(tip, from, colour, head, head * 0.62);
    }

    QPainter& p;
    double unitsPerPixel;
};

// ---- shared pieces ----

void sheet(IconCanvas& c, QRectF r, double fold, bool textLines) {
    const QPointF tl = r.topLeft();
    const QPointF br = r.bottomRight();
    c.shape(polygon({tl, {br.x() - fold, tl.y()}, {br.x(), tl.y() + fold}, br, {tl.x(), br.y()}}), kPaper);
    c.shape(polygon({{br.x() - fold, tl.y()}, {br.x() - fold, tl.y() + fold}, {br.x(), tl.y() + fold}}),
            kLightGrey, kOutline, 1.0);
    if (textLines) {
        for (double y = tl.y() + fold + 3.0; y < br.y() - 2.0; y += 3.5) {
            c.line({tl.x() + 3.0, y}, {br.x() - 3.0, y}, kGuide, 1.2);
        }
    }
}

void magnifier(IconCanvas& c, QPointF centre, double radius, double handleEnd) {
    const double k = std::numbers::sqrt2 / 2.0;
    QPen handle = c.pen(kOutline, radius * 0.55);
    c.line(centre + QPointF(radius * k, radius * k), {handleEnd, handleEnd}, handle);
    QPainterPath lens;
    lens.addEllipse(centre, radius, radius);
    c.shape(lens, QColor(225, 238, 252), kOutline, 2.2);
}

void picture(IconCanvas& c, QRectF r) {
    QPainterPath frame;
    frame.addRect(r);
    c.shape(frame, kSky, QColor());
    c.disc({r.right() - r.width() * 0.27, r.top() + r.height() * 0.3}, r.height() * 0.15, kSun);
    c.shape(polygon({{r.left(), r.bottom()},
                     {r.left(), r.bottom() - r.height() * 0.3},
                     {r.left() + r.width() * 0.35, r.top() + r.height() * 0.35},
                     {r.left() + r.width() * 0.6, r.bottom() - r.height() * 0.3},
                     {r.left() + r.width() * 0.75, r.bottom() - r.height() * 0.45},
                     {r.right(), r.bottom() - r.height() * 0.15},
                     {r.right(), r.bottom()}}),
            kLineGreen, QColor());
    c.shape(frame, Qt::NoBrush, kOutline, 1.5);
}

// An arrow with a white rim so that it stays readable over a picture.
void boldArrow(IconCanvas& c, QPointF from, QPointF tip) {
    const double d = std::hypot(tip.x() - from.x(), tip.y() - from.y());
    const QPointF u = (tip - from) / d;
    const QPointF n(-u.y(), u.x());
    const double head = 8.0;
    const double halfHead = 6.0;
    const double halfShaft = 2.2;
    const QPointF base = tip - u * head;
    const QPainterPath path = polygon({from + n * halfShaft, base + n * halfShaft, base + n * halfHead, tip,
                                       base - n * halfHead, base - n * halfShaft, from - n * halfShaft});
    c.stroke(path, kPaper, 3.0);
    c.shape(path, kAccent, QColor(20, 70, 160), 1.0);
}

// A hooked arrow: a half turn ending in a head, for undo (pointing left) and redo (right).
void hookArrow(IconCanvas& c, bool pointLeft) {
    c.p.save();
    if (!pointLeft) {
        c.p.translate(kGrid, 0);
        c.p.scale(-1, 1);
    }
    QPainterPath path({26.0, 27.0});
    path.cubicTo({29.0, 14.0}, {22.0, 9.0}, {12.0, 11.0});
    c.stroke(path, QColor(20, 70, 160), 5.2);
    c.stroke(path, kAccent, 3.2);
    const QPainterPath head = polygon({{3.5, 12.0}, {13.0, 4.5}, {13.0, 18.0}});
    c.shape(head, kAccent, QColor(20, 70, 160), 1.0);
    c.p.restore();
}

void gridLines(IconCanvas& c, QRectF r, int cells, const QColor& colour) {
    for (int i = 0; i <= cells; ++i) {
        const double x = r.left() + r.width() * i / cells;
        const double y = r.top() + r.height() * i / cells;
        c.line({x, r.top()}, {x, r.bottom()}, colour, 1.0);
        c.line({r.left(), y}, {r.right(), y}, colour, 1.0);
    }
}

QPainterPath needleShape(QPointF eyeEnd, QPointF tip, double halfWidth) {
    const double d = std::hypot(tip.x() - eyeEnd.x(), tip.y() - eyeEnd.y());
    const QPointF u = (tip - eyeEnd) / d;
    const QPointF n(-u.y(), u.x());
    const QPointF shoulder = tip - u * (d * 0.3);
    QPainterPath path(eyeEnd + n * halfWidth);
    path.lineTo(shoulder + n * halfWidth);
    path.lineTo(tip);
    path.lineTo(shoulder - n * halfWidth);
    path.lineTo(eyeEnd - n * halfWidth);
    path.quadTo(eyeEnd - u * (halfWidth * 1.6), eyeEnd + n * halfWidth);
    path.closeSubpath();
    QPainterPath eye;
    const QPointF eyeCentre = eyeEnd + u * (d * 0.12);
    eye.moveTo(eyeCentre - u * (d * 0.07));
    eye.lineTo(eyeCentre + u * (d * 0.07));
    return path.subtracted(QPainterPathStroker(QPen(Qt::black, halfWidth * 0.9)).createStroke(eye));
}

// Two boundary lines, dashed in the arc colour as the editor draws fill boundaries.
void boundaries(IconCanvas& c, const QPainterPath& a, const QPainterPath& b) {
    const QPen dashed = c.dashedPen(kArcPink, 2.0, 3.0, 1.5);
    c.stroke(a, dashed);
    c.stroke(b, dashed);
}

// ---- standard toolbar ----

void drawNew(IconCanvas& c) {
    sheet(c, QRectF(6, 2.5, 20, 27), 7.0, false);
    // A spark in the corner says "new" rather than "document".
    const QPointF s(9.5, 23.5);
    c.line(s - QPointF(0, 4), s + QPointF(0, 4), kSun, 1.8);
    c.line(s - QPointF(4, 0), s + QPointF(4, 0), kSun, 1.8);
    c.line(s - QPointF(2.6, 2.6), s + QPointF(2.6, 2.6), kSun, 1.4);
    c.line(s - QPointF(2.6, -2.6), s + QPointF(2.6, -2.6), kSun, 1.4);
}

void drawOpen(IconCanvas& c) {
    c.shape(polygon({{2.5, 6.5}, {11, 6.5}, {13.5, 9.5}, {26.5, 9.5}, {26.5, 27}, {2.5, 27}}), kFolderBack,
            kFolderEdge, 1.3);
    sheet(c, QRectF(7, 4, 15, 14), 4.0, false);
    c.shape(polygon({{7.5, 14}, {31, 14}, {26.5, 27}, {2.5, 27}}), kFolder, kFolderEdge, 1.3);
}

void drawSave(IconCanvas& c) {
    const QColor body(52, 92, 170);
    c.shape(polygon({{3.5, 3.5}, {25, 3.5}, {28.5, 7}, {28.5, 28.5}, {3.5, 28.5}}), body, QColor(25, 50, 100),
            1.4);
    QPainterPath shutter;
    shutter.addRect(QRectF(9, 3.5, 14, 9));
    c.shape(shutter, kSteel, QColor(25, 50, 100), 1.0);
    QPainterPath slot;
    slot.addRect(QRectF(18, 5.5, 3, 5));
    c.shape(slot, body, QColor());
    QPainterPath label;
    label.addRect(QRectF(7.5, 16.5, 17, 12));
    c.shape(label, kPaper, QColor(25, 50, 100), 1.0);
    c.line({10, 20.5}, {22, 20.5}, kGuide, 1.2);
    c.line({10, 24}, {22, 24}, kGuide, 1.2);
}

void drawPrint(IconCanvas& c) {
    sheet(c, QRectF(9, 2.5, 14, 12), 0.0, false);
    QPainterPath body;
    body.addRoundedRect(QRectF(2.5, 12, 27, 13), 2.5, 2.5);
    c.shape(body, QColor(175, 180, 188), kOutline, 1.4);
    QPainterPath slot;
    slot.addRect(QRectF(7, 20.5, 18, 2));
    c.shape(slot, kOutline, QColor());
    c.disc({25.5, 15.5}, 1.5, kLineGreen);
    QPainterPath out;
    out.addRect(QRectF(9, 21.5, 14, 8));
    c.shape(out, kPaper, kOutline, 1.2);
    c.line({11.5, 25}, {20.5, 25}, kGuide, 1.2);
    c.line({11.5, 27.5}, {18, 27.5}, kGuide, 1.2);
}

void drawDelete(IconCanvas& c) {
    QPainterPath cross({7, 7});
    cross.lineTo(25, 25);
    cross.moveTo(25, 7);
    cross.lineTo(7, 25);
    c.stroke(cross, QColor(140, 10, 10), 7.0);
    c.stroke(cross, kDeleteRed, 4.6);
}

void drawCut(IconCanvas& c) {
    c.line({21.5, 2.5}, {12.5, 21}, kOutline, 3.2);
    c.line({21.5, 2.5}, {12.5, 21}, kSteel, 1.4);
    c.line({10.5, 2.5}, {19.5, 21}, kOutline, 3.2);
    c.line({10.5, 2.5}, {19.5, 21}, kSteel, 1.4);
    for (const QPointF centre : {QPointF(9.5, 24.5), QPointF(22.5, 24.5)}) {
        QPainterPath ring;
        ring.addEllipse(centre, 4.6, 4.6);
        c.stroke(ring, kDeleteRed, 2.6);
    }
    c.disc({16, 14}, 1.3, kOutline);
}

void drawCopy(IconCanvas& c) {
    sheet(c, QRectF(3.5, 2.5, 16, 20), 5.0, true);
    sheet(c, QRectF(12.5, 9.5, 16, 20), 5.0, true);
}

void drawPaste(IconCanvas& c) {
    QPainterPath board;
    board.addRoundedRect(QRectF(4, 5, 19, 24.5), 2, 2);
    c.shape(board, QColor(196, 142, 74), QColor(110, 70, 25), 1.3);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(9, 2.5, 9, 5.5), 1.5, 1.5);
    c.shape(clip, kSteel, kOutline, 1.2);
    sheet(c, QRectF(13.5, 12, 15, 18), 4.5, true);
}

void drawUndo(IconCanvas& c) { hookArrow(c, true); }

void drawRedo(IconCanvas& c) { hookArrow(c, false); }

void drawAbout(IconCanvas& c) {
    QPainterPath circle;
    circle.addEllipse(QPointF(16, 16), 13.5, 13.5);
    c.shape(circle, kAccent, QColor(20, 70, 160), 1.4);
    QPainterPath mark({11.5, 12.5});
    mark.cubicTo({11.5, 6.5}, {20.5, 6.5}, {20.5, 12});
    mark.cubicTo({20.5, 15.5}, {16, 16}, {16, 19.5});
    c.stroke(mark, kPaper, 3.4);
    c.disc({16, 24.2}, 2.0, kPaper);
}

// ---- drawing toolbar ----

void drawSelect(IconCanvas& c) {
    const QPainterPath arrow =
        polygon({{8, 3}, {8, 25.5}, {13.2, 20.5}, {17, 28.8}, {21, 27}, {17.2, 18.8}, {24.2, 18.8}});
    c.shape(arrow, kPaper, kOutline, 1.5);
}

void drawLine(IconCanvas& c) {
    c.line({5, 27}, {27, 5}, kLineGreen, 2.6);
    c.node({5, 27});
    c.node({27, 5});
}

void drawStep(IconCanvas& c) {
    c.line({5, 27}, {27, 5}, c.dashedPen(kStepBlue, 2.6, 4.0, 2.5));
    c.node({5, 27});
    c.node({27, 5});
}

void drawCrossheadStep(IconCanvas& c) {
    c.line({4, 21}, {21, 4}, c.dashedPen(kStepBlue, 2.6, 4.0, 2.5));
    c.node({4, 21});
    c.node({21, 4});
    // The turning head: a circular arrow.
    const QPointF centre(22, 22);
    const double radius = 6.0;
    QPainterPath turn(onCircle(centre, radius, 150));
    turn.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 150, 250);
    c.stroke(turn, kOutline, 2.2);
    const QPointF end = onCircle(centre, radius, 40);
    const QPointF tangent(-std::sin(radians(40)), -std::cos(radians(40)));
    c.arrowHead(end + tangent * 3.0, end - tangent * 1.0, kOutline, 5.5, 3.6);
}

void drawArc(IconCanvas& c) {
    const QPointF a(5, 27);
    const QPointF t = onCircle({28, 28}, 22, 135);
    const QPointF b(27, 5);
    QPainterPath path(a);
    arcThrough(path, a, t, b);
    c.stroke(path, kArcPink, 2.6);
    c.node(a);
    c.node(t, true);
    c.node(b);
}

void drawArch(IconCanvas& c) {
    const QPointF a(4.5, 25);
    const QPointF b(27.5, 25);
    const QPointF top(16, 12);
    c.line(a, b, c.dashedPen(kGuide, 1.2, 2.0, 1.5));
    c.line({16, 25}, top, c.dashedPen(kGuide, 1.2, 2.0, 1.5));
    QPainterPath path(a);
    arcThrough(path, a, top, b);
    c.stroke(path, kArcPink, 2.6);
    c.node(a);
    c.node(b);
    c.node(top, true);
}

void guideLine(IconCanvas& c, const QPainterPath& guide) {
    c.stroke(guide, c.dashedPen(kGuide, 1.1, 2.0, 1.5));
}

void drawWaveLine(IconCanvas& c) {
    const QPointF from(3, 16);
    const QPointF to(29, 16);
    guideLine(c, polyline({from, to}));
    c.stroke(archRun(straightGuide(from, to, 3), 4.33, true), kArcPink, 2.4);
    c.node(from);
    c.node(to);
}

void drawArchLine(IconCanvas& c) {
    const QPointF from(3, 21);
    const QPointF to(29, 21);
    guideLine(c, polyline({from, to}));
    c.stroke(archRun(straightGuide(from, to, 3), 4.33, false), kArcPink, 2.4);
    c.node(from);
    c.node(to);
}

// The curve tools run their arches along a quarter circle.
const QPointF kCurveCentre(29, 29);
constexpr double kCurveRadius = 21.0;

void curveGuide(IconCanvas& c) {
    QPainterPath guide(onCircle(kCurveCentre, kCurveRadius, 180));
    guide.arcTo(QRectF(kCurveCentre.x() - kCurveRadius, kCurveCentre.y() - kCurveRadius, 2 * kCurveRadius,
                       2 * kCurveRadius),
                180, -90);
    guideLine(c, guide);
}

void drawWaveCurve(IconCanvas& c) {
    curveGuide(c);
    const auto guide = circularGuide(kCurveCentre, kCurveRadius, 180, 90, 4);
    c.stroke(archRun(guide, 4.0, true), kArcPink, 2.4);
    c.node(guide.front());
    c.node(guide.back());
}

void drawArchCurve(IconCanvas& c) {
    curveGuide(c);
    const auto guide = circularGuide(kCurveCentre, kCurveRadius, 180, 90, 4);
    c.stroke(archRun(guide, 4.0, false), kArcPink, 2.4);
    c.node(guide.front());
    c.node(guide.back());
}

// ---- fills ----

void drawCloseStitch(IconCanvas& c) {
    // A narrow satin band along a gentle curve. The boundaries are drawn a little outside the
    // stitches so that they stay visible at small sizes.
    auto edge = [](double t, double offset) {
        return QPointF(3.0 + 26.0 * t, 17.0 - 9.0 * std::sin(t * std::numbers::pi) + offset - 4.0 * t);
    };
    QPainterPath a(edge(0, -2.2));
    QPainterPath b(edge(0, 11.2));
    QPainterPath stitches(edge(0, 0));
    const int steps = 26;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        a.lineTo(edge(t, -2.2));
        b.lineTo(edge(t, 11.2));
    }
    const int rungs = 8;
    for (int i = 0; i <= rungs; ++i) {
        const double t = static_cast<double>(i) / rungs;
        stitches.lineTo(edge(t, 9));
        if (i < rungs) {
            stitches.lineTo(edge((i + 1.0) / rungs, 0));
        }
    }
    c.stroke(stitches, kLineGreen, 1.3);
    boundaries(c, a, b);
}

// The wide band the two tatami fills share, its boundaries drawn just outside the stitches.
QPointF tatamiA(double t) { return {4.0 + 24.0 * t, 6.5 + 3.0 * t}; }
QPointF tatamiB(double t) { return {4.0 + 24.0 * t, 25.5 - 3.0 * t}; }

void tatamiBoundaries(IconCanvas& c) {
    const QPointF out(0, 2.4);
    boundaries(c, polyline({tatamiA(0) - out, tatamiA(1) - out}),
               polyline({tatamiB(0) + out, tatamiB(1) + out}));
}

// Tatami's meander: a rung across, a step along the far boundary, a rung back, a step along
// the near one.
template <typename EdgeA, typename EdgeB> QPainterPath meander(EdgeA a, EdgeB b, int rungs) {
    QPainterPath stitches(a(0.0));
    for (int i = 0; i <= rungs; ++i) {
        const double t = static_cast<double>(i) / rungs;
        const bool down = i % 2 == 0;
        stitches.lineTo(down ? b(t) : a(t));
        if (i < rungs) {
            const double next = (i + 1.0) / rungs;
            stitches.lineTo(down ? b(next) : a(next));
        }
    }
    return stitches;
}

void drawTatami(IconCanvas& c) {
    c.stroke(meander(tatamiA, tatamiB, 5), kLineGreen, 1.5);
    tatamiBoundaries(c);
}

void drawCloseTatami(IconCanvas& c) {
    const int rungs = 5;
    QPainterPath stitches(tatamiA(0));
    for (int i = 0; i < rungs; ++i) {
        stitches.lineTo(tatamiB((i + 0.5) / rungs));
        stitches.lineTo(tatamiA((i + 1.0) / rungs));
    }
    c.stroke(stitches, kLineGreen, 1.5);
    tatamiBoundaries(c);
}

void gear(IconCanvas& c, QPointF centre, double outer, double inner, int teeth) {
    QPolygonF outline;
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = 360.0 * i / (teeth * 4) + 360.0 / (teeth * 8);
        const bool onTooth = (i % 4) < 2;
        outline << onCircle(centre, onTooth ? outer : inner, angle);
    }
    QPainterPath body;
    body.addPolygon(outline);
    body.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, inner * 0.4, inner * 0.4);
    c.shape(body.subtracted(hole), QColor(120, 124, 130), kOutline, 1.2);
}

void drawFillParameters(IconCanvas& c) {
    auto a = [](double t) { return QPointF(3.0 + 17.0 * t, 5.5); };
    auto b = [](double t) { return QPointF(3.0 + 17.0 * t, 18.5); };
    c.stroke(meander(a, b, 4), kLineGreen, 1.5);
    boundaries(c, polyline({{3.0, 3.1}, {20.0, 3.1}}), polyline({{3.0, 20.9}, {20.0, 20.9}}));
    gear(c, {22, 22}, 8.5, 6.2, 8);
}

// ---- modify toolbar ----

void drawMove(IconCanvas& c) {
    const QPointF centre(16, 16);
    for (const QPointF tip : {QPointF(16, 2), QPointF(16, 30), QPointF(2, 16), QPointF(30, 16)}) {
        c.arrow(centre, tip, kOutline, 2.6, 7.5);
    }
    c.node(centre, true);
}

void drawRotate(IconCanvas& c) {
    const QPointF centre(16, 16);
    const double radius = 11.5;
    QPainterPath turn(onCircle(centre, radius, 300));
    turn.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 300, 245);
    c.stroke(turn, kOutline, 2.6);
    const double endAngle = 185.0;
    const QPointF end = onCircle(centre, radius, endAngle);
    // Counter-clockwise on the screen the tangent is (-sin, -cos).
    const QPointF tangent(-std::sin(radians(endAngle)), -std::cos(radians(endAngle)));
    c.arrowHead(end + tangent * 4.5, end - tangent * 1.0, kOutline, 8.0, 5.0);
    c.line(centre, onCircle(centre, 7.5, 45), kLineGreen, 2.6);
    c.node(centre);
}

// The shape the three mirror images reflect: an open triangle of pattern lines.
void mirrorShape(IconCanvas& c, const QPainterPath& original, const QPainterPath& copy) {
    c.shape(original, QColor(0, 190, 0, 70), QColor());
    c.stroke(original, kLineGreen, 2.2);
    c.stroke(copy, c.dashedPen(kLineGreen, 2.2, 3.0, 2.0));
}

void drawMirrorHorizontal(IconCanvas& c) {
    c.line({16, 2}, {16, 30}, c.dashedPen(kOutline, 1.6, 3.5, 2.0));
    mirrorShape(c, polygon({{13, 6}, {13, 26}, {3, 26}}), polygon({{19, 6}, {19, 26}, {29, 26}}));
}

void drawMirrorVertical(IconCanvas& c) {
    c.line({2, 16}, {30, 16}, c.dashedPen(kOutline, 1.6, 3.5, 2.0));
    mirrorShape(c, polygon({{6, 13}, {26, 13}, {26, 3}}), polygon({{6, 19}, {26, 19}, {26, 29}}));
}

void drawMirrorCentre(IconCanvas& c) {
    mirrorShape(c, polygon({{14, 14}, {3, 14}, {3, 4}}), polygon({{18, 18}, {29, 18}, {29, 28}}));
    QPainterPath ring;
    ring.addEllipse(QPointF(16, 16), 3.0, 3.0);
    c.shape(ring, kPaper, kOutline, 1.4);
    c.disc({16, 16}, 1.2, kOutline);
}

void drawZero(IconCanvas& c) {
    // The origin in the top left corner, as the view shows it.
    c.arrow({3.5, 3.5}, {30, 3.5}, kOutline, 1.8, 5.0);
    c.arrow({3.5, 3.5}, {3.5, 30}, kOutline, 1.8, 5.0);
    QPainterPath ghost;
    ghost.addRect(QRectF(17, 17, 11, 11));
    c.stroke(ghost, c.dashedPen(kGuide, 1.4, 2.5, 1.5));
    QPainterPath placed;
    placed.addRect(QRectF(5.5, 5.5, 11, 11));
    c.shape(placed, QColor(0, 190, 0, 60), kLineGreen, 2.0);
    c.arrow({21.5, 21.5}, {13.5, 13.5}, kAccent, 2.2, 5.5);
}

void drawNeedleRows(IconCanvas& c) {
    QPainterPath bar;
    bar.addRoundedRect(QRectF(2.5, 2.5, 27, 5), 1.5, 1.5);
    c.shape(bar, QColor(120, 124, 130), kOutline, 1.2);
    for (const double x : {7.0, 16.0, 25.0}) {
        c.shape(needleShape({x, 7.0}, {x, 22.0}, 1.5), kSteel, kOutline, 1.0);
        QPainterPath stitches({x - 4.0, 27.5});
        arcThrough(stitches, {x - 4.0, 27.5}, {x - 2.0, 25.5}, {x, 27.5});
        arcThrough(stitches, {x, 27.5}, {x + 2.0, 29.5}, {x + 4.0, 27.5});
        c.stroke(stitches, kArcPink, 1.8);
    }
}

void drawPreview(IconCanvas& c) {
    QPainterPath cloth;
    cloth.addRoundedRect(QRectF(2.5, 2.5, 27, 27), 2, 2);
    c.shape(cloth, kFabric, kOutline, 1.3);
    // One copy of the pattern per needle, repeated down the fabric.
    for (const double x : {5.5, 13.5, 21.5}) {
        for (const double y : {10.5, 19.0, 27.5}) {
            QPainterPath arch({x, y - 2.0});
            arcThrough(arch, {x, y - 2.0}, {x + 2.5, y - 4.5}, {x + 5.0, y - 2.0});
            c.stroke(arch, kArcPink, 1.7);
        }
    }
}

void drawGrid(IconCanvas& c) {
    const QRectF area(3.5, 3.5, 25, 25);
    QPainterPath back;
    back.addRect(area);
    c.shape(back, kPaper, QColor());
    gridLines(c, area, 4, QColor(110, 110, 110));
    c.stroke(back, kOutline, 1.6);
}

void drawSnapToGrid(IconCanvas& c) {
    gridLines(c, QRectF(2.5, 9.5, 20, 20), 3, kGuide);
    // A magnet pulls the point onto a grid crossing.
    const QPointF target(15.8, 16.2);
    c.disc(target, 2.6, kArcPink);
    QPainterPath magnet({19.0, 3.0});
    magnet.lineTo(19.0, 8.0);
    arcThrough(magnet, {19.0, 8.0}, {24.0, 13.0}, {29.0, 8.0});
    magnet.lineTo(29.0, 3.0);
    c.stroke(magnet, kOutline, 6.2);
    c.stroke(magnet, kDeleteRed, 4.0);
    c.line({19.0, 2.6}, {19.0, 5.0}, kSteel, 4.0);
    c.line({29.0, 2.6}, {29.0, 5.0}, kSteel, 4.0);
}

void drawModify(IconCanvas& c) {
    const QPointF start(4, 27);
    const QPointF oldVertex(12, 14);
    const QPointF newVertex(18, 5);
    const QPointF end(28, 21);
    c.stroke(polyline({start, oldVertex, end}), c.dashedPen(kGuide, 1.4, 2.5, 1.5));
    c.stroke(polyline({start, newVertex, end}), kLineGreen, 2.4);
    c.node(start, true);
    c.node(end, true);
    c.node(oldVertex, true);
    QPainterPath grabbed;
    grabbed.addRect(QRectF(newVertex.x() - 2.8, newVertex.y() - 2.8, 5.6, 5.6));
    c.shape(grabbed, kArcPink, kOutline, 1.0);
}

// ---- view toolbar ----

void drawZoomRectangle(IconCanvas& c) {
    QPainterPath frame;
    frame.addRect(QRectF(2.5, 3.5, 20, 15));
    c.stroke(frame, c.dashedPen(kOutline, 1.6, 3.0, 2.0));
    magnifier(c, {20, 20}, 6.0, 29.5);
}

void drawZoomIn(IconCanvas& c) {
    magnifier(c, {13, 13}, 10.0, 29.5);
    c.line({8, 13}, {18, 13}, kOutline, 2.8);
    c.line({13, 8}, {13, 18}, kOutline, 2.8);
}

void drawZoomOut(IconCanvas& c) {
    magnifier(c, {13, 13}, 10.0, 29.5);
    c.line({8, 13}, {18, 13}, kOutline, 2.8);
}

void drawShowAll(IconCanvas& c) {
    const double a = 3.0;
    const double b = 29.0;
    const double l = 7.5;
    for (const auto& corner : {std::array<double, 4>{a, a, 1, 1}, std::array<double, 4>{b, a, -1, 1},
                               std::array<double, 4>{a, b, 1, -1}, std::array<double, 4>{b, b, -1, -1}}) {
        const QPointF p(corner[0], corner[1]);
        c.stroke(polyline({p + QPointF(corner[2] * l, 0), p, p + QPointF(0, corner[3] * l)}), kOutline, 2.4);
    }
    c.stroke(archRun(straightGuide({7, 16}, {25, 16}, 3), 3.0, true), kArcPink, 2.4);
}

void drawDrag(IconCanvas& c) {
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8.5, 13, 17, 16.5), 5, 5);
    const std::array<std::array<double, 3>, 4> fingers{
        {{8.7, 6.5, 17}, {12.9, 3.0, 17}, {17.1, 3.8, 17}, {21.3, 7.0, 17}}};
    for (const auto& f : fingers) {
        QPainterPath finger;
        finger.addRoundedRect(QRectF(f[0], f[1], 4.0, f[2] - f[1]), 2.0, 2.0);
        hand = hand.united(finger);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-2.0, -2.0, 4.0, 11.0), 2.0, 2.0);
    QTransform turn;
    turn.translate(8.5, 19.5);
    turn.rotate(-40);
    hand = hand.united(turn.map(thumb));
    c.shape(hand.simplified(), kPaper, kOutline, 1.5);
    for (const double x : {12.9, 17.1, 21.3}) {
        c.line({x, 11.5}, {x, 15.5}, kOutline, 1.0);
    }
}

void drawOriginalSize(IconCanvas& c) {
    QPainterPath frame;
    frame.addRoundedRect(QRectF(2.5, 5.5, 27, 21), 2.5, 2.5);
    c.shape(frame, kPaper, kOutline, 1.4);
    for (const double x : {10.5, 23.0}) {
        c.stroke(polyline({{x - 3.0, 12.0}, {x, 9.5}, {x, 23.0}}), kOutline, 2.6);
    }
    c.disc({16.5, 13.0}, 1.6, kOutline);
    c.disc({16.5, 20.5}, 1.6, kOutline);
}

void drawImageLeft(IconCanvas& c) {
    picture(c, QRectF(11, 7, 19, 18));
    boldArrow(c, {17, 16}, {2, 16});
}

void drawImageRight(IconCanvas& c) {
    picture(c, QRectF(2, 7, 19, 18));
    boldArrow(c, {15, 16}, {30, 16});
}

void drawImageUp(IconCanvas& c) {
    picture(c, QRectF(6, 12, 20, 18));
    boldArrow(c, {16, 18}, {16, 2});
}

void drawImageDown(IconCanvas& c) {
    picture(c, QRectF(6, 2, 20, 18));
    boldArrow(c, {16, 14}, {16, 30});
}

void drawImageHome(IconCanvas& c) {
    picture(c, QRectF(11, 11, 19, 18));
    c.stroke(polyline({{2.5, 12}, {2.5, 2.5}, {12, 2.5}}), kOutline, 2.4);
    boldArrow(c, {18, 18}, {4.5, 4.5});
}

// ---- the window icon ----

void drawProgram(IconCanvas& c) {
    QPainterPath cloth;
    cloth.addRoundedRect(QRectF(1.5, 5.5, 26, 25), 3, 3);
    c.shape(cloth, kFabric, QColor(170, 130, 80), 1.3);
    // Quilting seams, then the stitched wave.
    const QPen seam = c.dashedPen(QColor(205, 175, 130), 1.0, 1.5, 1.5);
    c.line({1.5, 13}, {27.5, 13}, seam);
    c.line({1.5, 22}, {27.5, 22}, seam);
    const auto guide = straightGuide({3.5, 18}, {23.5, 18}, 4);
    c.stroke(archRun(guide, 2.5, true), c.dashedPen(kArcPink, 2.2, 2.6, 1.2));
    // The needle comes down from the top right with its thread.
    QPainterPath thread({28.7, 3.4});
    thread.cubicTo({33.0, 3.0}, {31.0, 10.0}, {28.5, 12.0});
    thread.cubicTo({27.0, 13.5}, {29.0, 16.5}, {31.0, 17.0});
    c.stroke(thread, kLineGreen, 1.4);
    c.shape(needleShape({29.5, 1.5}, {22.5, 17.5}, 1.5), kSteel, kOutline, 1.0);
}

struct IconEntry {
    CommandId command;
    void (*draw)(IconCanvas&);
};

constexpr std::array kIcons{
    // standard
    IconEntry{CommandId::FileNew, drawNew},
    IconEntry{CommandId::FileOpen, drawOpen},
    IconEntry{CommandId::FileSave, drawSave},
    IconEntry{CommandId::FilePrint, drawPrint},
    IconEntry{CommandId::EditDelete, drawDelete},
    IconEntry{CommandId::EditCut, drawCut},
    IconEntry{CommandId::EditCopy, drawCopy},
    IconEntry{CommandId::EditPaste, drawPaste},
    IconEntry{CommandId::EditUndo, drawUndo},
    IconEntry{CommandId::EditRedo, drawRedo},
    IconEntry{CommandId::AppAbout, drawAbout},
    // drawing
    IconEntry{CommandId::Select, drawSelect},
    IconEntry{CommandId::Line, drawLine},
    IconEntry{CommandId::Step, drawStep},
    IconEntry{CommandId::CStep, drawCrossheadStep},
    IconEntry{CommandId::Arc, drawArc},
    IconEntry{CommandId::Arch, drawArch},
    IconEntry{CommandId::SLine, drawWaveLine},
    IconEntry{CommandId::WLine, drawArchLine},
    IconEntry{CommandId::SCurve, drawWaveCurve},
    IconEntry{CommandId::WCurve, drawArchCurve},
    IconEntry{CommandId::CloseStitch, drawCloseStitch},
    IconEntry{CommandId::Tatami, drawTatami},
    IconEntry{CommandId::CloseTatami, drawCloseTatami},
    IconEntry{CommandId::FillParameters, drawFillParameters},
    // modify
    IconEntry{CommandId::Move, drawMove},
    IconEntry{CommandId::Rotate, drawRotate},
    IconEntry{CommandId::MirrorHorizontal, drawMirrorHorizontal},
    IconEntry{CommandId::MirrorVertical, drawMirrorVertical},
    IconEntry{CommandId::MirrorCentre, drawMirrorCentre},
    IconEntry{CommandId::Zero, drawZero},
    IconEntry{CommandId::NeedleRows, drawNeedleRows},
    IconEntry{CommandId::QuiltingPreview, drawPreview},
    IconEntry{CommandId::ShowGrid, drawGrid},
    IconEntry{CommandId::SnapToGrid, drawSnapToGrid},
    IconEntry{CommandId::Modify, drawModify},
    // view
    IconEntry{CommandId::RectangleZoom, drawZoomRectangle},
    IconEntry{CommandId::ZoomIn, drawZoomIn},
    IconEntry{CommandId::ZoomOut, drawZoomOut},
    IconEntry{CommandId::ShowAll, drawShowAll},
    IconEntry{CommandId::ViewDrag, drawDrag},
    IconEntry{CommandId::OriginalSize, drawOriginalSize},
    IconEntry{CommandId::ImageLeft, drawImageLeft},
    IconEntry{CommandId::ImageRight, drawImageRight},
    IconEntry{CommandId::ImageUp, drawImageUp},
    IconEntry{CommandId::ImageDown, drawImageDown},
    IconEntry{CommandId::ImageHome, drawImageHome},
};

QPixmap paint(void (*draw)(IconCanvas&), int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        IconCanvas canvas(painter, size);
        draw(canvas);
    }
    return QPixmap::fromImage(image);
}

constexpr std::array kToolbarSizes{16, 24, 32};

} // namespace

QPixmap commandPixmap(CommandId command, int size) {
    if (size < 1) {
        return {};
    }
    const auto entry = std::find_if(kIcons.begin(), kIcons.end(),
                                    [command](const IconEntry& e) { return e.command == command; });
    if (entry == kIcons.end()) {
        return {};
    }
    return paint(entry->draw, size);
}

QIcon commandIcon(CommandId command) {
    QIcon icon;
    for (const int size : kToolbarSizes) {
        const QPixmap pixmap = commandPixmap(command, size);
        if (pixmap.isNull()) {
            return {};
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(paint(drawProgram, size));
    }
    return icon;
}

} // namespace korva
