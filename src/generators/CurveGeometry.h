#pragma once
// The geometry of wave and arch runs: a guide (a straight segment or a three-point arc) cut
// into equal chords, with one circular arch standing on each. Pure functions in view
// coordinates (doubles); committing the arches as elements is the view's business.
//
// Every run is bounded: the number of arches never exceeds MaxArchesPerRun and no arch is
// shorter than one model unit, whatever chord, height or guide comes in (a chord of zero, a
// guide of a billion units, points that are nearly or exactly collinear).

#include <cstdint>
#include <vector>

namespace korva {

struct CurvePoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// Beyond this the arches are made longer than the chord asked for, never more numerous.
inline constexpr std::int64_t MaxArchesPerRun = 100000;

// A wave puts every other arch on the other side of the guide; an arch row keeps them on one.
enum class RunStyle { Wave, ArchRow };

struct Arch {
    CurvePoint start;
    CurvePoint through;
    CurvePoint end;
    // The three points are meant to be collinear: a zero height, or a straight guide shorter
    // than one chord. The through point then lies on the chord and should stay on it after
    // the conversion to model units.
    bool straight = false;
};

// The size of the arches of one run, in view coordinates. `unit` is one model unit in view
// coordinates: the shortest arch a run may produce.
struct RunSize {
    double chord = 20.0;
    double height = 10.0; // signed: positive bulges to the left of the direction of travel
    double unit = 1.0;
    // Straight chords instead of arches, for a height that is practically zero.
    bool straight = false;
};

// The through point of the arch on chord A -> B: the midpoint moved by `height` along the
// normal (u_y, -u_x) of the unit vector u from A to B, which points to the left of the
// direction of travel on the screen (x right, y down); the flag moves it to the other side.
// A and B the same point give the midpoint.
CurvePoint archThroughPoint(CurvePoint a, CurvePoint b, double height, bool sideFlag);

// The heights the curve dialog takes as zero: not above 2 / chord, in model units. Such an
// arch would differ from its chord by less than the rounding of its points.
bool practicallyZeroHeight(double chordModel, double heightModel);

// The size of a run from the working values (model units) and the view's zoom factors. The
// working values scale to view coordinates by zoomX when both factors differ from 1. A chord
// below one model unit (zero or not a number included) counts as one unit; a height that is
// not finite, or practically zero, gives straight chords.
RunSize runSizeFor(double chordModel, double heightModel, double zoomX, double zoomY);

// Number of arches on a straight guide of `length`: whole chords, one more when the rest is
// at least half a chord, then lowered until no arch is shorter than `unit` and capped at
// MaxArchesPerRun. 0 when the guide is shorter than one chord.
std::int64_t lineArchCount(double length, double chord, double unit);

// The arches of a straight guide P0 -> P1. A guide shorter than one chord (but not than one
// unit) gives one straight piece P0, midpoint, P1; a guide shorter than one unit gives none.
// Each arch starts where the one before ends; the last ends on P1.
std::vector<Arch> lineRun(CurvePoint p0, CurvePoint p1, const RunSize& size, RunStyle style);

// The sweep of the guide arc from P0 through P1 to P2 about its circle, and the circle.
struct GuideArc {
    bool valid = false; // false: no finite circle through the points
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    double sweep = 0.0;     // radians, in (0, 2*pi)
    double direction = 1.0; // +1: clockwise on the screen (y down)
};
GuideArc guideArc(CurvePoint p0, CurvePoint p1, CurvePoint p2);

// Number of arches on a guide arc of radius r sweeping `sweep`: the angle over one chord
// fitted as on a straight guide. 0 when a chord is longer than the circle's diameter or the
// guide is shorter than half an arch.
std::int64_t arcArchCount(double r, double sweep, double chord, double unit);

// The arches along the arc through P0, P1, P2, from P0 to P2. Points in a line with P1
// between P0 and P2 are a straight guide P0 -> P2; other collinear or coincident points give
// no arches. Each arch starts where the one before ends; the last ends on P2.
std::vector<Arch> arcRun(CurvePoint p0, CurvePoint p1, CurvePoint p2, const RunSize& size, RunStyle style);

} // namespace korva
