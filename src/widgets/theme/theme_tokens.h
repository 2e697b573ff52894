#pragma once

#include "widgets/theme/theme_data.h"

#include <QColor>

#include <array>

class QWidget;
class ThemeContextExtension;

// The named colours that differ by theme beyond the text, glass and surface
// colours of ThemeContextExtension: each takes the theme in effect where it
// is painted and gives its dark or its light value, so no screen or widget
// picks a colour with isDark() itself:
//
//     const ThemeContextExtension theme(this);
//     painter.setBrush(ThemeTokens::raisedGlass(theme));
//
// Read them at paint time, as the colours of ThemeContextExtension.
namespace ThemeTokens {

// The whole theme in effect at `widget` (the input decoration of a field).
ThemeData themeAt(const QWidget* widget);

// Surfaces.
// A card of glass raised over the page: the glass fill on the dark theme,
// the surface at 85 % on the light one.
QColor raisedGlass(const ThemeContextExtension& theme);
// A batch card of the staff homes: the glass fill, or white at 70 %.
QColor cardGlass(const ThemeContextExtension& theme);
// The shared Card's surface fill: the surface at 70 % (dark) or 90 % (light).
QColor cardSurface(const ThemeContextExtension& theme);
// The sheen over a screen's title bar, standing in for the blur of what scrolls beneath.
QColor titleBarSheen(const ThemeContextExtension& theme);
// The sheen under the glass of a course card and of a glass Card, at its top and at its bottom.
QColor cardSheenTop(const ThemeContextExtension& theme);
QColor cardSheenBottom(const ThemeContextExtension& theme);
// A row of the chat list: slate, or white at 60 %.
QColor listRowFill(const ThemeContextExtension& theme);
// The assistant's sheet: the dark page colour, or the surface.
QColor sheetFill(const ThemeContextExtension& theme);
// A bubble of the assistant's replies.
QColor bubbleFill(const ThemeContextExtension& theme);
// Behind the pages of a document: the page colour of the theme.
QColor documentGround(const ThemeContextExtension& theme);
// The frosted box of the writing pad's hints: black or white at 75 %.
QColor frostedFill(const ThemeContextExtension& theme);

// Washes of the text colour and the accent.
// An editor's card: its edge and its fill.
QColor editorCardEdge(const ThemeContextExtension& theme);
QColor editorCardFill(const ThemeContextExtension& theme);
// A cell of a table that its user types into.
QColor inputCellFill(const ThemeContextExtension& theme);
// The writing pad's tool bar.
QColor toolbarWash(const ThemeContextExtension& theme);
// A switch's track while off.
QColor switchTrackOff(const ThemeContextExtension& theme);
// The ring of an option not chosen.
QColor optionRing(const ThemeContextExtension& theme);
// The tracks of progress bars and a chart's grid lines.
QColor faintLine(const ThemeContextExtension& theme);
// The accent, faint: the time chip of a schedule card.
QColor accentChip(const ThemeContextExtension& theme);
// The accent's edge of a floating bar.
QColor accentEdge(const ThemeContextExtension& theme);
// The text of a question type's tag: violet, lighter on the dark theme.
QColor violetText(const ThemeContextExtension& theme);
// A tag or badge in `color`: at 22 % on the dark theme, 12 % on the light one.
QColor tint(const ThemeContextExtension& theme, const QColor& color);
// The soft shadow under a card of a list.
QColor cardShadow(const ThemeContextExtension& theme);

// ---- Looks that differ by theme, chosen here for screens and widgets --------
// Each holds both its values here, so no code outside the theme picks a
// colour or a strength by the theme.

// The diagonal three-colour gradients behind a page, from the top left: the
// accent one (indigo at the far corner: the exam and recovery pages, the
// homes) and the plain one of the administration.
std::array<QColor, 3> accentBackdrop(const ThemeContextExtension& theme);
std::array<QColor, 3> pageBackdrop(const ThemeContextExtension& theme);
// The two soft circles of light over an assessment run's backdrop: indigo at
// the top left, light indigo at the bottom right.
QColor runGlowUpper(const ThemeContextExtension& theme);
QColor runGlowLower(const ThemeContextExtension& theme);
// The splash page: its ground, the opacity of its two lights (deep indigo at
// the top left, light indigo at the bottom right), the glow behind its title,
// and the glow and ring around its logo.
struct SplashLook {
    QColor ground;
    qreal upperLight = 0;
    qreal lowerLight = 0;
    QColor titleGlow;
    QColor logoGlow;
    QColor logoRing;
};
SplashLook splashLook(const ThemeContextExtension& theme);
// The points of a geometric answer's canvas: a fixed point (blue, at 85 % on
// the dark theme) and a point to reach (dark slate on the light theme, black
// at 85 % on the dark one).
QColor canvasFixedPoint(const ThemeContextExtension& theme);
QColor canvasTargetPoint(const ThemeContextExtension& theme);
// A card of a card list: the surface, at 92 % on the dark theme.
QColor listCardFill(const ThemeContextExtension& theme);
// The writing pad's paper, and its pattern at opacity 0.07.
QColor padPaper(const ThemeContextExtension& theme);
QColor padPattern(const ThemeContextExtension& theme);
// How dark the shadow under the writing pad's floating selection bar is at
// its strongest (an opacity of the shadow colour).
qreal padBarShadow(const ThemeContextExtension& theme);

} // namespace ThemeTokens
