#pragma once

#include <QRect>

class QWidget;

// A screen that shows the application's logo as a shared element (tag
// "app_logo"): when the root swaps one such screen for another, the logo
// flies from its place on the first to its place on the second.
class SharedLogoHost {
public:
    static constexpr auto tag = "app_logo";

    virtual ~SharedLogoHost() = default;

    // The logo's circle in the host's coordinates; empty while it has no place yet.
    virtual QRect sharedLogoRect() const = 0;
    // Hides the logo in place while a copy flies to it.
    virtual void setSharedLogoConcealed(bool concealed) = 0;
};

namespace SharedLogoFlight {

constexpr int durationMs = 600;

// When `from` and `to` both show the shared logo, flies it from `from`'s place
// to `to`'s over `stage` (a parent of both), with `to`'s logo hidden until it
// lands. Call it while `from` is still laid out; `from` may go right after.
// Does nothing when either is not a SharedLogoHost.
void start(QWidget* from, QWidget* to, QWidget* stage);

} // namespace SharedLogoFlight
