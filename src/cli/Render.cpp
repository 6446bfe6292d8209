#include "cli/Render.h"

#include "platform/qt/OffscreenViewHost.h"
#include "resources/Resources.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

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

} // namespace

int renderPattern(const RenderOptions& options, std::ostream& err) {
    ensureGuiApplication();
    OffscreenViewHost host(options.width, options.height);
    const rc::Resources resources;
    host.strings = [&resources](int id) { return std::string(resources.string(id)); };
    const int machineIndex = options.machine == 2 ? 1 : options.machine == 4 ? 2 : 0;
    host.setBarSelection(BarCombo::Machine, machineIndex);
    host.setBarSelection(BarCombo::GridSystem, options.metric ? 1 : 0);

    CMyDoc document;
    document.OnNewDocument();
    CMyView view(document, host);
    if (!options.placeAsOpened) document.Serialize(true, options.file);
    view.onInitialUpdate();
    // The first paint of a window applies the bar; a window opened on a file keeps the file's.
    view.applyPendingSettings();
    if (options.placeAsOpened) {
        host.patternParameters = PatternParameters{machineIndex, options.metric ? 1 : 0};
        host.fileToOpen = options.file;
        view.onFileOpen();
    }
    if (!view.hasFile) {
        err << "korva-cli: " << options.file << ": "
            << (host.messages.empty() ? std::string("cannot open the file") : host.messages.back()) << "\n";
        return 1;
    }
    if (options.zoom != 1.0f) {
        view.zoomX = view.zoomY = options.zoom;
        const WorkAreaSize area = view.currentWorkArea();
        // The scroll range of the zoomed work area, so that the scroll position is clamped as
        // the window's scroll bars would clamp it.
        host.setScrollSizes(saturateToInt32(area.width * double(options.zoom)) + 32,
                            saturateToInt32(area.height * double(options.zoom)) + 32);
    }
    if (options.scroll) host.scrollTo(options.scroll->first, options.scroll->second);
    host.paint(colours().CrBack, [&view](DeviceContext& dc) { view.OnDraw(dc); });
    if (!host.image().save(QString::fromStdString(options.output), "PNG")) {
        err << "korva-cli: " << options.output << ": cannot write the picture\n";
        return 1;
    }
    return 0;
}

} // namespace korva
