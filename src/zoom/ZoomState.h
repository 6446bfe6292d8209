#pragma once
// Zoom of one view: view coordinate = model unit x factor, per axis. The zoom commands own
// the changes; everything else only reads the factors (through ViewMapping).

#include "model/MachineSettings.h"
#include "model/PatternElement.h"
#include "context/ViewCodes.h"
#include "platform/ViewHost.h"

#include <cstdint>

namespace korva {

namespace ZoomLimit {
// Zoom out is allowed while the horizontal factor is above this.
inline constexpr double zoomOutFloor = 0.48;
// The scrollable size each command leaves at most, per axis.
inline constexpr std::int32_t zoomInScrollCap = 27729;
inline constexpr std::int32_t freeZoomScrollCap = 32767;
inline constexpr std::int32_t rectangleScrollCap = 22000;
// What the free-zoom dialog accepts per axis; Show all keeps its fit inside it too.
inline constexpr double freeZoomMinimum = 0.3;
inline constexpr double freeZoomMaximum = 30.0;
// The window-to-rectangle ratios a rectangle zoom accepts, and the factor it stops at.
inline constexpr double rectangleRatioMinimum = 0.48;
inline constexpr double rectangleRatioMaximum = 11.0;
inline constexpr float rectangleZoomCap = 11.0f;
// The margin Show all leaves around the pattern on each side, in pixels.
inline constexpr std::int32_t showAllMargin = 15;
} // namespace ZoomLimit

// The factor at which zoom in stops once both axes have reached it: 11 for the multi-needle
// machine, 5 (inches) or 6 (millimetres) for the single-needle ones, whose units are coarser.
float zoomInLimit(int machineType, GridSystem grid);

// A factor counts as zoomed when it is 1e-6 or more away from 1.
bool isZoomed(float factor);

// trunc(length x factor), kept between 0 and cap (a non-finite product gives the cap or 0).
std::int32_t scaledScrollLength(std::int32_t length, double factor, std::int32_t cap);

// The focus rectangle of a running rectangle zoom: the corner where the button went down and
// the one that follows the mouse. The frame on the screen is always the normalised rectangle
// between the two, so drawing it again with the same corners erases it.
struct ZoomRectangle {
    Point start{};
    Point moving{};
    Rect frame() const;
};

struct ZoomState {
    float zoomX = 1.0f;
    float zoomY = 1.0f;
    float zoomStep = 1.2f;         // factor of one zoom-in or zoom-out step
    DragMode viewDragMode = DragMode::None;
    bool fitAll = false;           // the Show-all view is on
    ZoomRectangle zoomRect;
    Point dragStart{};
    // The button went down in an armed mode and has not come up yet: moves and the release
    // belong to the rectangle or the drag.
    bool viewDragHeld = false;
    // The paint count when the focus rectangle was last drawn: a paint since has wiped it.
    std::int64_t zoomFramePaintCount = 0;

    // The scrollable size the zoom commands last installed, and the setting it belongs to: a
    // machine or grid change installs a size of its own, which then counts instead.
    Size zoomScrollSize{};
    bool zoomScrollSizeSet = false;
    std::int32_t zoomScrollMachine = 0;
    GridSystem zoomScrollGrid = GridSystem::English;
};

} // namespace korva
