#pragma once

#include "widgets/icons.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

class QAbstractButton;
class QScrollArea;

// Small pieces the assessment pages share.

// A scroll area that shows what lies behind it and scrolls only vertically.
void makeTransparentScroll(QScrollArea* scroll);

// Fills `page` with a transparent scroll area holding `card` centred both
// ways, at most `maxWidth` wide.
void showCentredCard(QWidget* page, QWidget* card, int maxWidth);

// Fades `widget` in over `ms` milliseconds; the effect is removed when done.
void fadeIn(QWidget* widget, int ms);

// How a widget comes in: over `ms` milliseconds it fades in (when `fades`),
// rises by `rise` of its height to its place, and grows from `scaleFrom` of
// its size to all of it, overshooting a little (when `overshoots`). Its
// place in the layout never moves: only its drawing does.
struct Entrance {
    int ms = 300;
    bool fades = true;
    qreal rise = 0;
    qreal scaleFrom = 1;
    bool overshoots = false;
};
// Plays `entrance` on `widget`; the effect is removed when done.
void playEntrance(QWidget* widget, const Entrance& entrance);

// Turns a filled button green (the "go on" buttons of the run).
void makeGreen(QAbstractButton* button);

// An icon for a push button, drawn in `color`.
QIcon tintedIcon(AppIcon icon, const QColor& color, int size = 18);
