#pragma once
// The painter on an 800 by 600 offscreen image, as a window of that size at a scroll
// position shows it: the fabric first, then the pattern with its markers on the same image.
// A second device context records the lines and discs it is sent instead of drawing them.

#include "platform/GuiApplication.h"
#include "PaintRecording.h"
#include "platform/qt/QtDeviceContext.h"
#include "render/PatternPainter.h"
#include "settings/ColourSettings.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace korva::paint_test {

struct PainterFixture {
    QImage image{800, 600, QImage::Format_RGB32};
    ElementList elements;
    PatternScene scene;
    Size client{800, 600};

    PainterFixture() {
        qt_test::ensureGuiApplication();
        scene.elements = &elements;
        window({0, 0});
        image.fill(0xFF000000u | rgbOfColour(Fabric));
    }

    // The scroll position (and client size) of the view the scene shows.
    void window(Point scroll, Size size = {800, 600}) {
        client = size;
        scene.transform.scroll = scroll;
        scene.clip = scene.transform.clipWindow(client);
    }
    void zoom(float factor) { scene.transform.zoomX = scene.transform.zoomY = factor; }

    // The fabric, then the pattern on a device whose window origin is the scroll position.
    PathEnds paint() {
        image.fill(0xFF000000u | rgbOfColour(Fabric));
        QtDeviceContext dc(image);
        dc.setWindowOrigin(scene.transform.scroll);
        return paintPattern(dc, scene);
    }

    // The colour (0x00BBGGRR) shown at a point of the view, or Fabric off the image.
    Colour at(std::int32_t viewX, std::int32_t viewY) const { return colourAt(image, scene.transform.scroll, viewX, viewY); }
    // A marker at (x, y) fills at least the pixels (x - 1, y - 1) to (x, y) with red.
    bool markerAt(std::int32_t x, std::int32_t y) const { return at(x, y) == Red && at(x - 1, y - 1) == Red; }
    int countOf(Colour colour) const { return countOfColour(image, colour); }

    PatternElement& add(const PatternElement& element) {
        elements.emplace_back(element);
        return (*asElement(elements.back()));
    }
};

} // namespace korva::paint_test
