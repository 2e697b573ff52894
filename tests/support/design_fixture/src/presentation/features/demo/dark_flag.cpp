// A screen that keeps the theme in a flag and picks a colour by it.
void paintPage(QPainter& painter, const ThemeContextExtension& theme, const QRect& page)
{
    const bool dark = theme.isDark();
    painter.fillRect(page, dark ? AppColors::slate900 : AppColors::slate100);
}
