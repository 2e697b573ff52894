#include "core/async/task.h"

#include <QTimer>

Task<void> delay(int milliseconds, const QObject* context)
{
    Promise<void> promise;
    QTimer::singleShot(milliseconds, context, [promise] { promise.finish(); });
    return promise.task();
}
