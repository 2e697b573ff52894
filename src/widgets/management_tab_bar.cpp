/*
 * Draws a tab bar in which each tab shows an icon followed by its label, the pair centred in the
 * tab. The current tab gets the accent text colour and a rounded primary-coloured underline, plus
 * a dotted outline while the bar has focus. addTab stores the icon in m_icons next to QTabBar's
 * own tab, so icons match tabs by index; paintEvent skips the icon for an index past m_icons. Size
 * hints and painting measure the same content: glyph, an 8-pixel gap, then the label's advance.
 */
#include "widgets/management_tab_bar.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

namespace {

// Each tab's height; with the Fixed vertical size policy this is also the bar's height.
constexpr int barHeight = 48;
constexpr qreal tabGlyphSize = 20;
constexpr qreal underline = 3;

} // namespace

ManagementTabBar::ManagementTabBar(QWidget* parent) : QTabBar(parent)
{
    setExpanding(true);
    setDrawBase(false);
    setDocumentMode(true);
    setFont(AppFonts::font(TextRole::label));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int ManagementTabBar::addTab(AppIcon icon, const QString& label)
{
    m_icons.append(icon);
    return QTabBar::addTab(label);
}

// Example: a 60-pixel label gives 20 + 8 + 60 + 32 = 120 by 48; the 32 is room around the content,
// 16 on each side once it is centred.
QSize ManagementTabBar::tabSizeHint(int index) const
{
    // The bar shares out its width (`expanding`); this is each tab's least.
    return {int(tabGlyphSize) + 8 + fontMetrics().horizontalAdvance(tabText(index)) + 32, barHeight};
}

// Returning the full hint as the minimum keeps a tab from being sized below its icon and label.
QSize ManagementTabBar::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

void ManagementTabBar::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(theme.glassBorder(), 1));
    // The half-pixel offset puts the 1-pixel base line exactly on the bottom pixel row instead of
    // blurring it over two.
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));

    for (int i = 0; i < count(); ++i) {
        const QRectF tab = tabRect(i);
        const bool chosen = i == currentIndex();
        const QColor color = chosen ? theme.accentText() : theme.textColor60();
        const qreal textWidth = fontMetrics().horizontalAdvance(tabText(i));
        const qreal contentWidth = tabGlyphSize + 8 + textWidth;
        // Example: a tab from x 0 to 120 with 88 pixels of content starts the icon at 60 - 44 =
        // 16.
        const qreal left = tab.center().x() - contentWidth / 2;
        if (i < m_icons.size())
            Icons::paint(painter, m_icons.at(i), QRectF(left, tab.center().y() - tabGlyphSize / 2, tabGlyphSize, tabGlyphSize), color);
        painter.setFont(font());
        painter.setPen(color);
        painter.drawText(QRectF(left + tabGlyphSize + 8, tab.top(), textWidth + 2, tab.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         tabText(i));
        if (chosen) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::primary);
            // The underline spans the tab less 12 pixels at each end and is 3 pixels tall with
            // 1.5-pixel corners.
            painter.drawRoundedRect(QRectF(tab.left() + 12, tab.bottom() - underline + 1, tab.width() - 24, underline), 1.5, 1.5);
        }
        // The focus outline goes only around the current tab, inset 4 pixels.
        if (hasFocus() && chosen) {
            painter.setPen(QPen(withOpacity(AppColors::primary, 0.5), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(tab.adjusted(4, 4, -4, -4), 6, 6);
        }
    }
}
