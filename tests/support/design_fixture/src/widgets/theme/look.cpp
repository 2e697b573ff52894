// The design system itself holds the values.
void apply(QWidget* widget) { widget->setStyleSheet(QStringLiteral("QLabel { color: #FF5722; font-size: 13px; }")); }
QColor listRowFill(const ThemeContextExtension& theme) { return theme.isDark() ? slate800 : withOpacity(white, 0.6); }
qreal barShadow(const ThemeContextExtension& theme) { return theme.isDark() ? 0.30 : 0.10; }
