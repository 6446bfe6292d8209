#pragma once
// Long work off the interface thread: a read of a big file runs on a worker thread while the
// windows keep painting, and a progress dialog with Cancel comes up once it has taken longer
// than a moment.

#include <QString>

#include <functional>

class QWidget;

namespace korva {

// How long work runs before its progress dialog shows, in milliseconds.
inline constexpr int ProgressDialogDelay = 500;

// Runs `work` on a worker thread and waits for it, handling paint and timer events meanwhile
// but no input, so that no command can start under it. When it takes longer than `delay`, a
// modal progress dialog over `parent` shows `label` with a Cancel button. True when the work
// finished; false when the user cancelled, and then whatever the work yields is not wanted:
// the work goes on to its end in the background, so it must own everything it touches and
// must touch no widget and no document.
bool runWithProgress(QWidget* parent, const QString& label, const QString& cancelText, std::function<void()> work,
                     int delay = ProgressDialogDelay);

} // namespace korva
