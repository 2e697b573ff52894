#pragma once

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWheelEvent>

// One step of a mouse wheel (a notch, 120 units; negative turns towards the
// user, down the page) over `area`'s viewport, and the repaint it asks for:
// the milliseconds both took. `horizontal` turns it sideways.
inline double wheelStep(QAbstractScrollArea& area, int notches = -1, bool horizontal = false)
{
    QWidget* viewport = area.viewport();
    const QPointF at = QPointF(viewport->rect().center());
    const QPoint delta = horizontal ? QPoint(120 * notches, 0) : QPoint(0, 120 * notches);
    QElapsedTimer timer;
    timer.start();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    viewport->repaint();
    return timer.nsecsElapsed() / 1e6;
}
