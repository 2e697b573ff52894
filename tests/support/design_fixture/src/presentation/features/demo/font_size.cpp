// A screen that fixes its own font sizes.
void styleTitle(QLabel* title, QFont& font)
{
    title->setFont(AppFonts::outfit(13, QFont::Bold));
    font.setPixelSize(9);
    title->setFont(AppFonts::font(FontTokens::make::outfit(11)));
}
