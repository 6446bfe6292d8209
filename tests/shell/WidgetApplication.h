#pragma once
// Pixmaps and dialogs need an application. The tests run under gtest's own main, so the
// application is made on first use; a QApplication rather than a bare QGuiApplication, so that
// widget tests in the same executable find what they need whichever of them runs first. It is
// never destroyed: torn down among the exit handlers it would outlive the icon caches and
// resources it cleans up after.

#include <QApplication>

namespace korva::shell_test {

inline void ensureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace korva::shell_test
