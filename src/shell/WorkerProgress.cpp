#include "shell/WorkerProgress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace korva {

bool runWithProgress(QWidget* parent, const QString& label, const QString& cancelText, std::function<void()> work,
                     int delay) {
    // The thread owns the work: after a Cancel it finishes on its own and deletes itself.
    QThread* thread = QThread::create(std::move(work));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    auto finished = std::make_shared<bool>(false);
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, [finished, &loop] {
        *finished = true;
        loop.quit();
    });
    thread->start();

    // A short read ends before anyone could notice: only paints and timers are handled.
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    patience.start(delay);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (*finished) return true;

    QProgressDialog dialog(label, cancelText, 0, 0, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    bool cancelled = false;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&cancelled, &loop] {
        cancelled = true;
        loop.quit();
    });
    dialog.show();
    if (!*finished) loop.exec();
    return !cancelled;
}

} // namespace korva
