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

// Turns a filled button green (the "go on" buttons of the run).
void makeGreen(QAbstractButton* button);

// An icon for a push button, drawn in `color`.
QIcon tintedIcon(AppIcon icon, const QColor& color, int size = 18);
