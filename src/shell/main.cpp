#include "shell/CMyApp.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without any display the editor cannot start; say so instead of failing obscurely.
bool hasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv) {
    // The registration switches end the program at once, before any window exists. This
    // program offers no objects to register; the desktop entry and the .qui type are put
    // in place by the installation instead.
    for (int i = 1; i < argc; ++i) {
        if (korva::CMyApp::isRegistrationSwitch(QString::fromLocal8Bit(argv[i]))) return 0;
    }
    if (!hasDisplay()) {
        std::fprintf(stderr, "korva: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                             "Start it in a desktop session, or under a virtual X server (xvfb-run korva).\n"
                             "korva-cli reads, converts and inspects pattern files without a display.\n");
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("korva");
    QApplication::setOrganizationName("korva");
    korva::CMyApp app(QApplication::applicationDirPath());
    if (!app.InitInstance(QApplication::arguments())) return 1;
    return QApplication::exec();
}
