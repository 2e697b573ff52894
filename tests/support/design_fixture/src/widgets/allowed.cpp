// What passes outside the design system: data colours, sizes worked out
// from a widget's size, fonts and looks named by the theme.
const QColor pen = QColor::fromRgba(0xFF6366F1);  // colour data
void paintInitial(QPainter& painter, QFont font, int side)
{
    font.setPixelSize(side / 2);
    painter.setFont(AppFonts::font(TextRole::caption));
}
void styleSave(QPushButton* save) { Look::setButton(save, ButtonVariant::filled); }
// Something other than a colour chosen by the theme, and a colour of the
// theme that differs by theme.
void showMode(QToolButton* button, const ThemeContextExtension& theme)
{
    button->setIcon(theme.isDark() ? AppIcon::lightMode : AppIcon::darkMode);
    const bool dark = theme.isDark();
    button->setText(dark ? QStringLiteral("Light Theme") : QStringLiteral("Dark Theme"));
    if (dark)
        button->setToolTip(QStringLiteral("Switch to the light theme"));
    const QString key = QStringLiteral("%1/%2").arg(button->width()).arg(dark);
}
void paintRow(QPainter& painter, const ThemeContextExtension& theme) { painter.setBrush(ThemeTokens::listRowFill(theme)); }
