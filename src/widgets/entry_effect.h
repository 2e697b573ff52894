#pragma once

#include <QEasingCurve>
#include <QPointF>

class QWidget;

// How a widget comes in when it first appears: after `delayMs` it fades in
// (when `fades`) over `ms` milliseconds while its drawing slides to its
// place from `slideFrom`, a fraction of its own size ({0, 0.1}: rising from
// a tenth of its height below; {0.1, 0}: coming in from the right; {0, 0}:
// no slide) and grows from `scaleFrom` of its size about its centre (1: no
// growth); `slideBy` adds a slide of so many pixels ({0, 24}: rising 24
// pixels). The slide and the growth follow `ease` (easing out, unless told
// otherwise: `QEasingCurve::OutBack` overshoots a little before it settles);
// the fade keeps an even pace unless `fadeEases`, when it follows the slide.
// Its place in the layout never moves, only its drawing does, so nothing
// else on the page shifts while it plays.
//
//     EntryEffect::play(card, {.ms = 400, .delayMs = 100, .slideFrom = {0, 0.1}});
namespace EntryEffect {

struct Motion {
    int ms = 400;
    int delayMs = 0;
    bool fades = true;
    QPointF slideFrom;
    QPointF slideBy;
    bool fadeEases = false;
    qreal scaleFrom = 1.0;
    QEasingCurve::Type ease = QEasingCurve::OutCubic;
};

// Plays `motion` on `widget` when it is next shown (at once when it is on
// screen already). The widget is drawn invisible until then when it fades.
// The effect takes the place of any graphics effect the widget has and is
// removed when done.
void play(QWidget* widget, const Motion& motion);

// Whether an entry effect on `widget` is still to finish.
bool isPlaying(const QWidget* widget);

} // namespace EntryEffect
