// A card that picks its fill by the theme in place of a colour of the theme.
void paintCard(QPainter& painter, const ThemeContextExtension& theme)
{
    painter.setBrush(theme.isDark() ? AppColors::slate800 : withOpacity(AppColors::white, 0.6));
}
