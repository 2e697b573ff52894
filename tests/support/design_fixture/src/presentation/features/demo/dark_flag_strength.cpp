// A widget that picks how strong its shadow is by the theme.
void paintBar(QPainter& painter, const ThemeContextExtension& theme, const QRectF& bar)
{
    paintShadow(painter, bar, theme.isDark() ? 0.30 : 0.10);
}
