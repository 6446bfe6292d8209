#pragma once
// A pattern window without a screen for the window's painting tests: the view paints into an
// 800 by 600 image, and its window device contexts draw into the same image, as on the
// window, so markers drawn during a paint land in the painted picture. A second device context
// records the lines it is sent instead of drawing them.

#include "platform/GuiApplication.h"
#include "PaintRecording.h"
#include "platform/qt/QtDeviceContext.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"
#include "view/DocumentEntries.h"
#include "view/ScriptedHost.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <memory>
#include <vector>

namespace korva::paint_test {

struct PaintFixture {
    QImage image{800, 600, QImage::Format_RGB32};
    CMyDoc document;
    test::ScriptedHost host;
    std::unique_ptr<CMyView> view;
    // Every window device context handed out, so a test can see that one was asked for.
    int windowContexts = 0;

    PaintFixture() {
        qt_test::ensureGuiApplication();
        installDefaultColours(colours());
        host.client = {800, 600};
        host.windowDCFactory = [this]() -> std::unique_ptr<DeviceContext> {
            ++windowContexts;
            auto dc = std::make_unique<QtDeviceContext>(image);
            dc->setWindowOrigin(host.scroll);
            return dc;
        };
        view = std::make_unique<CMyView>(document, host, MachineFamily::All);
        view->machine().setGridShown(false); // the grid is another test's business
        image.fill(0xFF000000u | rgbOfColour(Fabric));
    }

    // A paint as the window does it: the fabric first, then the view on the same image.
    void paint() {
        image.fill(0xFF000000u | rgbOfColour(Fabric));
        QtDeviceContext dc(image);
        dc.setWindowOrigin(host.scroll);
        view->OnDraw(dc);
    }

    // The colour (0x00BBGGRR) shown at a point of the view, or Fabric off the image.
    Colour at(std::int32_t viewX, std::int32_t viewY) const { return colourAt(image, host.scroll, viewX, viewY); }
    // A marker at (x, y) fills at least the pixels (x - 1, y - 1) to (x, y) with red.
    bool markerAt(std::int32_t x, std::int32_t y) const { return at(x, y) == Red && at(x - 1, y - 1) == Red; }
    int countOf(Colour colour) const { return countOfColour(image, colour); }

    // Window drawing goes to these lists instead of the image.
    std::vector<RecordedLine> windowLines;
    std::vector<RecordedEllipse> windowEllipses;
    void recordWindowDrawing() {
        host.windowDCFactory = [this]() -> std::unique_ptr<DeviceContext> {
            ++windowContexts;
            auto dc = std::make_unique<RecordingDC>();
            dc->lineSink = &windowLines;
            dc->ellipseSink = &windowEllipses;
            return dc;
        };
    }

    // The window at a scroll position and size, painted once on a device that keeps nothing,
    // so that the drawing between paints is clipped as on the window.
    void showWindowAt(Point scroll, Size client = {800, 600}) {
        host.scroll = scroll;
        host.client = client;
        test::StateKeepingDC nowhere;
        view->OnDraw(nowhere);
    }

    // An element as a file would bring it, in the state given.
    void add(PatternElement element, int state = ElementState::Normal) {
        element.state = state;
        test::putEntry(document, element);
    }
    void type(const std::string& text) {
        for (const char c : text) view->onChar(static_cast<unsigned char>(c));
    }
    // The window's drawing services, as the features reach them.
    ViewContext& window() { return *view; }
};

} // namespace korva::paint_test
