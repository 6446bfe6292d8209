#pragma once
// Text and fonts need a QGuiApplication; the tests make one, off screen, once per process.

#include <QGuiApplication>

#include <cstdlib>

namespace korva::qt_test {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

} // namespace korva::qt_test
