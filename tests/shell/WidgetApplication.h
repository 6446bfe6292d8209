#pragma once
// Pixmaps and dialogs need an application. The tests run under gtest's own main, so the
// application is made on first use; a QApplication rather than a bare QGuiApplication, so that
// widget tests in the same executable find what they need whichever of them runs first.

#include <QApplication>

namespace korva::shell_test {

inline void ensureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

} // namespace korva::shell_test
