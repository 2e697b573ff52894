// A card that fades its fill in a branch on the theme.
void paintCard(QPainter& painter, const ThemeContextExtension& theme, const QRectF& card)
{
    QColor fill = theme.surface();
    if (theme.isDark())
        fill = withOpacity(fill, 0.92);
    painter.fillRect(card, fill);
}
