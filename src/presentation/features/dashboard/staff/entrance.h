#pragma once

class QWidget;

// The dashboards' entrance: a widget fades in while it slides up into place.
namespace Entrance {

// Starts the entrance of `widget` after `delayMs`, lasting `durationMs`. The
// widget stays laid out where it belongs (the slide moves only its picture),
// and the effect is removed when it ends.
void play(QWidget* widget, int durationMs, int delayMs);

} // namespace Entrance
