#include "core/async/task.h"

#include <QTimer>

Task<void> delay(int milliseconds, const QObject* context)
{
    Promise<void> promise;
    // Precise: a coarse timer may fire up to 5 % early.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, context, [promise] { promise.finish(); });
    return promise.task();
}
