#pragma once

#include "widgets/slice_loader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

// Scrolls `page` to its end, over and over with the event loop run between,
// until `done` holds or `timeoutMs` pass; true when it held. A list built in
// slices then builds its rows as a person scrolling to its end would see them.
inline bool scrollToEndUntil(QScrollArea* page, const std::function<bool()>& done, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QScrollBar* bar = page->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QCoreApplication::processEvents();   // the last rows built are shown
    return true;
}

// The same until `loader` has built every row.
inline bool scrollUntilBuilt(QScrollArea* page, const SliceLoader* loader, int timeoutMs = 60000)
{
    return scrollToEndUntil(page, [loader] { return loader->builtRows() == loader->count(); }, timeoutMs);
}
