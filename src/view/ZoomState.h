#pragma once
// Zoom of one view: view coordinate = model unit x factor, per axis. The zoom commands own
// the changes; everything else only reads the factors (through ViewMapping).

#include <cstdint>

namespace korva {

struct ZoomState {
    float zoomX = 1.0f;
    float zoomY = 1.0f;
    float zoomStep = 1.2f;         // factor of one zoom-in or zoom-out step
    std::int32_t viewDragMode = 0; // 0 none, 2 rectangle zoom, 4 view drag
    bool fitAll = false;           // the Show-all view is on
};

} // namespace korva
