#pragma once

#include "core/async/task.h"

#include <QString>
#include <QTest>

#include <optional>

// Waits, running the event loop, until `task` has finished; false when it has
// not finished within `timeoutMs`.
template <typename T>
bool finishes(const Task<T>& task, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&] { return task.isFinished(); }, timeoutMs);
}

// Waits for a read of an optional text (a secret, a stored token) and returns
// what it finished with. A read that does not finish within `timeoutMs` gives
// "<read did not finish>", so a hung read never passes for "nothing stored".
inline std::optional<QString> readNow(const Task<std::optional<QString>>& task, int timeoutMs = 10000)
{
    if (!finishes(task, timeoutMs))
        return QStringLiteral("<read did not finish>");
    return task.result();
}
