#pragma once

#include "widgets/theme/breakpoints.h"

// The width rules of the student's dashboard, by the window's logical width.
namespace StudentLayout {

constexpr int sideMenuWidth = 260;
// The quick actions: 6 columns in a wide window, 4 above 600, else 3.
constexpr int quickActionColumns(int windowWidth)
{
    return Breakpoints::isWide(windowWidth) ? 6 : windowWidth > 600 ? 4 : 3;
}
// A tile's width over its height.
constexpr double quickActionAspect(int windowWidth) { return Breakpoints::isWide(windowWidth) ? 1.05 : 0.9; }
constexpr int quickActionGap = 16;

} // namespace StudentLayout
