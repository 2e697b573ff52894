#include "widgets/backdrop.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

void paintBackdrop(QWidget* page, Backdrop kind)
{
    const bool dark = ThemeContextExtension(page).isDark();
    QPainter painter(page);
    const QRect area = page->rect();
    QLinearGradient background(area.topLeft(), area.bottomRight());
    const QColor* stops = kind == Backdrop::page ? (dark ? AppColors::pageBackdropDark : AppColors::pageBackdropLight)
                                                 : (dark ? AppColors::backdropDark : AppColors::backdropLight);
    background.setColorAt(0, stops[0]);
    background.setColorAt(kind == Backdrop::page ? 0.5 : 0.55, stops[1]);
    background.setColorAt(1, stops[2]);
    painter.fillRect(area, background);
}
