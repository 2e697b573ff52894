/*
 * Draws one line of text elided to the widget's width, in the tone's theme colour unless setColor
 * fixed one. sizeHint measures only a prefix long enough to fill 8192 pixels and reports the
 * font's line height, and the minimum width is zero, so layouts may shrink it and paintEvent
 * elides to whatever width it gets.
 */
#include "widgets/elided_text.h"

#include "widgets/text/visible_text.h"

#include <QFontMetrics>
#include <QPainter>

ElidedText::ElidedText(const QString& text, TextTone tone, QWidget* parent) : QWidget(parent), m_text(text), m_tone(tone)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ElidedText::ElidedText(const QString& text, const QFont& font, TextTone tone, QWidget* parent) : ElidedText(text, tone, parent)
{
    setFont(font);
}

void ElidedText::setText(const QString& text)
{
    // Equal text skips both relayout and repaint.
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void ElidedText::setTone(TextTone tone)
{
    // A tone changes colour only, not size, so a repaint is enough.
    m_tone = tone;
    update();
}

void ElidedText::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize ElidedText::sizeHint() const
{
    // Wider than any screen says no more than the screen would; only the
    // part of the text that could fill that much is measured.
    constexpr int widest = 8192;
    const QFontMetrics metrics(font());
    const qsizetype room = VisibleText::fitting(font(), widest);
    const QString measured = m_text.size() > room ? VisibleText::flatPrefix(m_text, room) : m_text;
    // The height is the font's line height whatever the text, so it never depends on the width.
    return {qMin(widest, metrics.horizontalAdvance(measured)) + 1, metrics.height()};
}

QSize ElidedText::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void ElidedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    // A default-constructed m_color is invalid, meaning setColor was never called, so the tone's
    // theme colour is used.
    painter.setPen(m_color.isValid() ? m_color : ThemedLabel::colorOf(m_tone, this));
    painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, VisibleText::elided(m_text, font(), width()));
}
