#pragma once

// The steps of the layout: margins, gaps and corner radii on a grid of four
// pixels. Screens take these names where they use those numbers; a number
// off the grid stays where it is used.
//
//     layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
//     painter.drawRoundedRect(box, Radius::md, Radius::md);
namespace Spacing {
inline constexpr int xxs = 4;
inline constexpr int xs = 8;
inline constexpr int sm = 12;
inline constexpr int md = 16;
inline constexpr int lg = 20;
inline constexpr int xl = 24;
inline constexpr int xxl = 32;
inline constexpr int xxxl = 40;
} // namespace Spacing

namespace Radius {
inline constexpr int xs = 4;    // check boxes, small marks
inline constexpr int sm = 8;    // popups, keys, small buttons
inline constexpr int md = 12;   // fields, form buttons, boxes in a dialog
inline constexpr int lg = 16;   // cards
inline constexpr int xl = 20;   // the application's plain buttons, sheets
inline constexpr int xxl = 24;  // large cards and panels
} // namespace Radius
