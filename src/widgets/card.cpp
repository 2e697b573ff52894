#include "widgets/card.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

Card::Card(Fill fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

void Card::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill;
    if (m_fill == Fill::surface) {
        fill = withOpacity(theme.surface(), theme.isDark() ? 0.7 : 0.9);
    } else {
        QLinearGradient sheen(area.topLeft(), area.bottomLeft());
        sheen.setColorAt(0, withOpacity(AppColors::sheen, (theme.isDark() ? 10 : 150) / 255.0));
        sheen.setColorAt(1, withOpacity(AppColors::sheen, (theme.isDark() ? 4 : 90) / 255.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(sheen);
        painter.drawRoundedRect(area, radius, radius);
        fill = theme.glassBg();
    }
    painter.setPen(QPen(theme.glassBorder(), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, radius, radius);
}
