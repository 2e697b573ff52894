#pragma once

#include <functional>

class QWidget;

// Runs `work` once, right after `window`'s first frame has been drawn: it is
// queued from the window's first paint event, which opens the first paint
// pass, so it runs once the whole frame is on screen. What the first frame
// does not show can wait for it. `work` is dropped if the window goes first.
void afterFirstFrame(QWidget& window, std::function<void()> work);
