/*
 * Paints a QLabel's plain text itself, in a colour looked up from the theme at each paint rather
 * than stored. setTone only records the tone and asks for a repaint. paintEvent passes the label
 * as the context to colorOf, so a change of theme shows at the next paint.
 */
#include "widgets/themed_label.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

ThemedLabel::ThemedLabel(const QString& text, TextTone tone, QWidget* parent)
    : QLabel(text, parent), m_tone(tone)
{
    // paintEvent draws text() as it stands, so markup would appear as written.
    setTextFormat(Qt::PlainText);
}

void ThemedLabel::setTone(TextTone tone)
{
    m_tone = tone;
    update();
}

QColor ThemedLabel::colorOf(TextTone tone, const QWidget* context)
{
    const ThemeContextExtension theme(context);
    switch (tone) {
    case TextTone::text: return theme.textColor();
    case TextTone::text70: return theme.textColor70();
    case TextTone::text60: return theme.textColor60();
    case TextTone::text54: return theme.textColor54();
    case TextTone::primary: return theme.accentText();
    case TextTone::error: return AppColors::error;
    case TextTone::success: return AppColors::success;
    case TextTone::danger: return AppColors::danger;
    }
    // Reached only by a value outside the enum, which gets the plain text colour.
    return theme.textColor();
}

void ThemedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(colorOf(m_tone, this));
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    // The label's margin comes off every side of the contents rectangle before the text is laid
    // out.
    painter.drawText(contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())), flags, text());
}
