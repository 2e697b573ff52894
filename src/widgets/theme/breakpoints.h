#pragma once

// The one width at which the application's layouts change: a window wider
// than `wideAbove` pixels is wide (side menus, two columns, a form beside its
// picture); a window of exactly 900 pixels, or narrower, is narrow.
namespace Breakpoints {

constexpr int wideAbove = 900;

constexpr bool isWide(int windowWidth) { return windowWidth > wideAbove; }

} // namespace Breakpoints
