#include "cli/Render.h"

#include "formats/DocumentLoad.h"
#include "formats/FileFormat.h"
#include "model/Geometry.h"
#include "model/MachineSettings.h"
#include "platform/qt/QtDeviceContext.h"
#include "render/ViewPainter.h"
#include "settings/ColourSettings.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>

namespace korva {

namespace {

// Text needs Qt's font database, which needs an application object; no display is used.
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    // Qt's notes about the session (no runtime folder and the like) are no business of a
    // command-line tool's output; real failures are reported by the tool itself.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    static int argc = 3;
    static char name[] = "korva-cli";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

// The grid precision of a new window: the bar's "1/8".
constexpr std::int32_t NewWindowGridPrecision = 7;

// A window's scroll bars keep the position between 0 and the scroll size less the client area.
Point clampedScroll(Point wanted, Size scrollSize, Size client) {
    return {std::clamp(wanted.x, 0, std::max(0, scrollSize.width - client.width)),
            std::clamp(wanted.y, 0, std::max(0, scrollSize.height - client.height))};
}

} // namespace

int renderPattern(const RenderOptions& options, std::ostream& err) {
    ensureGuiApplication();
    const ColourSettings palette = colours();

    // The reader, as a window reads the file: one opened on it from the command line or the
    // recent list takes the machine from the file and starts from a new window's setting;
    // Open reads it in the machine and grid its dialog was given.
    const GridSystem chosenGrid = options.metric ? GridSystem::Metric : GridSystem::English;
    ReadRequest request;
    request.colours = {palette.Crline, palette.CrArc, palette.Crstep};
    if (options.placeAsOpened) {
        request.settings = PatternSettings::newWindow(options.machine, chosenGrid);
        // The single-needle machines write the coarse unit.
        if (!isMultiNeedle(options.machine)) request.settings.precisionSetting = Precision::Coarse;
    } else {
        request.settings = PatternSettings::newWindow(MachineType::MultiNeedle, GridSystem::English);
        request.applyMachineByte = true;
    }
    LoadResult loaded = loadPatternFromPath(options.file, request);
    if (!loaded.ok()) {
        err << "korva-cli: " << options.file << ": " << loaded.error->englishText() << "\n";
        return 1;
    }
    // What an import left out is said, as for the other commands; the picture still follows.
    if (!loaded.skipped.empty())
        err << "korva-cli: " << options.file << ": left out: " << skippedSummary(loaded.skipped) << "\n";
    for (const std::string& note : loaded.notes) err << "korva-cli: " << options.file << ": " << note << "\n";

    // The placement, with the step the window and the other commands share: Open puts the
    // pattern's minimum corner at the origin, a window opened on a file places it by machine
    // type.
    CMyDoc document;
    const LoadedPathEnds ends = applyLoadResult(document, std::move(loaded),
                                                options.placeAsOpened ? LoadPlacement::Open : LoadPlacement::MachineOrigin);
    const PatternSettings& settings = document.settings();
    const int machineType = settings.machineType;
    const GridSystem grid = settings.grid;
    const std::optional<Point> start = ends.startPoint;
    // A window opened on a file installs its setting's grid step at the first paint; Open
    // keeps the one the reader gave.
    const std::int32_t mainGridStep = options.placeAsOpened ? settings.mainGridStep : mainGridStepFor(machineType, grid);

    // The window's scroll range and position: Open shows the corner the machine starts from,
    // a window opened on a file the origin; a zoom makes the range the zoomed work area.
    const Size client{std::max(1, options.width), std::max(1, options.height)};
    const WorkAreaSize area = workArea(machineType, grid);
    const std::int32_t margin = isMultiNeedle(machineType) ? 2 : 10;
    Size scrollSize{area.width + margin, area.height + margin};
    Point scroll{0, 0};
    if (options.placeAsOpened) scroll = openScrollCorner(machineType, grid);
    scroll = clampedScroll(scroll, scrollSize, client);
    if (options.zoom != 1.0f) {
        scrollSize = {saturatingAdd(saturateToInt32(area.width * double(options.zoom)), 32),
                      saturatingAdd(saturateToInt32(area.height * double(options.zoom)), 32)};
        scroll = clampedScroll(scroll, scrollSize, client);
    }
    if (options.scroll) scroll = clampedScroll({options.scroll->first, options.scroll->second}, scrollSize, client);

    // The painter on the picture, over the fabric, as the window paints its client area.
    QImage image(client.width, client.height, QImage::Format_RGB32);
    image.fill(QColor(redOf(palette.CrBack), greenOf(palette.CrBack), blueOf(palette.CrBack)));
    {
        QtDeviceContext dc(image);
        dc.setWindowOrigin(scroll);
        ViewScene scene;
        scene.elements = &document.elements();
        scene.transform = {options.zoom, options.zoom, scroll};
        scene.client = client;
        scene.palette = palette;
        scene.grid = gridRowFor(machineType, grid, NewWindowGridPrecision, mainGridStep);
        scene.startPoint = start ? scene.transform.toViewPoint(*start) : Point{-1, -1};
        paintView(dc, scene);
    }
    if (!image.save(QString::fromStdString(options.output), "PNG")) {
        err << "korva-cli: " << options.output << ": cannot write the picture\n";
        return 1;
    }
    return 0;
}

} // namespace korva
