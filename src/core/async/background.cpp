/*
 * Keeps one process-wide pool of two threads, made on first use, and hands it out by reference.
 */
#include "core/async/background.h"

namespace {

struct ReadingThreads : QThreadPool {
    ReadingThreads()
    {
        setMaxThreadCount(2);
        setObjectName(QStringLiteral("reading threads"));
    }
};

Q_GLOBAL_STATIC(ReadingThreads, readers)

} // namespace

QThreadPool& readingThreads() { return *readers(); }
