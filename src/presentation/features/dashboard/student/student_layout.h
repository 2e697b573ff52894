#pragma once

// The width rules of the student's dashboard, by the window's logical width.
namespace StudentLayout {

// Side menu and content area above 900 pixels; exactly 900 is narrow.
constexpr bool isWide(int windowWidth) { return windowWidth > 900; }
constexpr int sideMenuWidth = 260;
// The quick actions: 6 columns above 900, 4 above 600, else 3.
constexpr int quickActionColumns(int windowWidth) { return windowWidth > 900 ? 6 : windowWidth > 600 ? 4 : 3; }
// A tile's width over its height.
constexpr double quickActionAspect(int windowWidth) { return windowWidth > 900 ? 1.05 : 0.9; }
constexpr int quickActionGap = 16;

} // namespace StudentLayout
