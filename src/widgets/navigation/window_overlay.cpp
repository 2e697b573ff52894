/*
 * Each overlay is a child of its context's window and watches that window for resizes, calling the
 * virtual `place` with the window's rectangle each time. `openOverWindow` places, shows and raises
 * the overlay, then lifts every visible overlay of a higher layer back above it. `overlaysOver`
 * reads the window's children in stacking order, so those raised last come last.
 */
#include "widgets/navigation/window_overlay.h"

#include <QEvent>

WindowOverlay::WindowOverlay(const QWidget* context, Layer layer) : QWidget(context->window()), m_layer(layer)
{
    // The filter is how `place` runs again on each resize of the window.
    parentWidget()->installEventFilter(this);
}

QList<WindowOverlay*> WindowOverlay::overlaysOver(const QWidget* context)
{
    QList<WindowOverlay*> overlays;
    // children() is in stacking order, bottom first.
    for (QObject* child : context->window()->children()) {
        auto* overlay = qobject_cast<WindowOverlay*>(child);
        // Hidden overlays are left out.
        if (overlay && !overlay->isHidden())
            overlays.append(overlay);
    }
    return overlays;
}

void WindowOverlay::place(const QRect& window) { setGeometry(window); }

void WindowOverlay::openOverWindow()
{
    place(parentWidget()->rect());
    show();
    // Example: a message bar is up and a progress overlay opens; it is raised to the top, then the
    // bar (higher layer) is raised back over it.
    raise();
    // Those of a higher layer stay above, in their order.
    for (WindowOverlay* overlay : overlaysOver(this)) {
        if (overlay->m_layer > m_layer)
            overlay->raise();
    }
}

bool WindowOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place(parentWidget()->rect());
    // Returns false, so the window still handles its own resize.
    return false;
}
