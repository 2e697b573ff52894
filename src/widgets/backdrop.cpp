/*
 * Fills the whole page with a diagonal gradient, top-left to bottom-right, in three theme colours
 * chosen by kind. The middle colour sits halfway for page and slightly past halfway for accent.
 */
#include "widgets/backdrop.h"

#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

void paintBackdrop(QWidget* page, Backdrop kind)
{
    const ThemeContextExtension theme(page);
    QPainter painter(page);
    const QRect area = page->rect();
    QLinearGradient background(area.topLeft(), area.bottomRight());
    const std::array<QColor, 3> stops = kind == Backdrop::page ? ThemeTokens::pageBackdrop(theme) : ThemeTokens::accentBackdrop(theme);
    background.setColorAt(0, stops[0]);
    background.setColorAt(kind == Backdrop::page ? 0.5 : 0.55, stops[1]);
    background.setColorAt(1, stops[2]);
    painter.fillRect(area, background);
}
