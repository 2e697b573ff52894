#pragma once

#include "common/instant.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>

// One step of a mouse wheel (a notch, 120 units; negative turns towards the
// user, down the page) over `area`'s viewport, and the repaint it asks for:
// the milliseconds both took (and, in `threadCpuMs`, the processor time the
// UI thread used for them, which a busy machine does not inflate).
// `horizontal` turns it sideways.
inline double wheelStep(QAbstractScrollArea& area, int notches = -1, bool horizontal = false, double* threadCpuMs = nullptr)
{
    QWidget* viewport = area.viewport();
    const QPointF at = QPointF(viewport->rect().center());
    const QPoint delta = horizontal ? QPoint(120 * notches, 0) : QPoint(0, 120 * notches);
    const Instant started = Instant::now();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    viewport->repaint();
    const Instant ended = Instant::now();
    if (threadCpuMs)
        *threadCpuMs = ended.threadCpuMsSince(started);
    return ended.wallMsSince(started);
}
