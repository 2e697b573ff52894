/*
 * Builds the small widgets the student pages share and paints the custom ones. Each RecordWidgets
 * function returns a new widget with no parent for the caller to place, and glassCard also hands
 * back the card's inner layout through its out-parameter. ProgressTrack, TapCard and Dot draw
 * themselves in paintEvent. Where they use theme colours, they read them at paint time. Each keeps
 * only the state that its setters or hover events change, and calls update so the next paint shows
 * it.
 */
#include "presentation/features/dashboard/student/record_widgets.h"

#include "core/text/outside_text.h"
#include "widgets/card.h"
#include "widgets/elided_text.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace RecordWidgets {

Card* glassCard(QVBoxLayout** layout, int margin, int spacing)
{
    auto* card = new Card(Card::Fill::glass);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(margin, margin, margin, margin);
    inner->setSpacing(spacing);
    *layout = inner;
    return card;
}

QLabel* coloredText(const QString& text, const FontStyle& style, const QColor& color)
{
    auto* label = new QLabel(text);
    // Plain text keeps a name holding characters like "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::font(style));
    Look::setTextColor(label, color);
    return label;
}

QLabel* text(const QString& text, const FontStyle& style)
{
    auto* label = new ThemedLabel(text);
    label->setFont(AppFonts::font(style));
    return label;
}

ElidedText* elidedLine(const QString& text, const FontStyle& style, TextTone tone)
{
    auto* line = new ElidedText(text, AppFonts::font(style), tone);
    // A tool tip that looks like markup is drawn as rich text: escaped and in
    // a paragraph, the text shows as it is, cut to a line's length.
    line->setToolTip(QStringLiteral("<p>") + OutsideText::cut(text, OutsideText::lineChars).toHtmlEscaped()
                     + QStringLiteral("</p>"));
    return line;
}

} // namespace RecordWidgets

ProgressTrack::ProgressTrack(int height, QWidget* parent) : QWidget(parent), m_height(height)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressTrack::setFill(double fraction, const QColor& color)
{
    // Input outside 0 to 1 is clamped: 1.3 fills the whole track and -0.2 leaves it empty.
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    m_color = color;
    update();
}

void ProgressTrack::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A radius of half the height makes both ends of the track fully round.
    const qreal r = m_height / 2.0;
    painter.setBrush(ThemeTokens::faintLine(theme));
    painter.drawRoundedRect(QRectF(rect()), r, r);
    if (m_fraction > 0) {
        painter.setBrush(m_color);
        // The fill is never narrower than the height, so a small share still shows a round cap: on
        // a 200-pixel track 8 high, 0.02 gives 4 pixels, drawn as 8.
        painter.drawRoundedRect(QRectF(0, 0, std::max<qreal>(m_height, width() * m_fraction), m_height), r, r);
    }
}

TapCard::TapCard(Fill fill, QWidget* parent) : QWidget(parent), m_fill(fill)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TapCard::setTint(const QColor& color)
{
    m_tint = color;
    update();
}

void TapCard::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel border lands on whole pixels and is not clipped at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = Radius::lg;
    // A tint replaces both the glass and the grey hover wash. Hovering only deepens the tint's
    // fill from 0.14 to 0.22 opacity, and the border stays at 0.45.
    if (m_tint) {
        painter.setPen(QPen(withOpacity(*m_tint, 0.45), 1));
        painter.setBrush(withOpacity(*m_tint, m_hovered ? 0.22 : 0.14));
        painter.drawRoundedRect(box, radius, radius);
        return;
    }
    if (m_fill == Fill::glass) {
        painter.setPen(QPen(theme.glassBorder(), 1));
        painter.setBrush(theme.glassBg());
        painter.drawRoundedRect(box, radius, radius);
    }
    // The hover wash is drawn for Fill::none too, so a bare row still shows the pointer over it.
    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(theme.textColor(), 0.04));
        painter.drawRoundedRect(box, radius, radius);
    }
}

void TapCard::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Emits only when the release lands inside the card, so pressing and then dragging off the
    // card cancels the click.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TapCard::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void TapCard::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

Dot::Dot(const QColor& color, int size, bool glows, QWidget* parent)
    : QWidget(parent), m_color(color), m_size(size), m_glows(glows)
{
    // A glowing dot gets a box twice its size for the glow to fade into: size 8 gives a 16-by-16
    // widget with the dot in the middle.
    const int box = glows ? size * 2 : size;
    setFixedSize(box, box);
}

void Dot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    if (m_glows) {
        // The gradient reaches the box's edge and is strongest from 40% of the way out, fading to
        // clear. The solid dot is drawn over its middle afterwards.
        QRadialGradient glow(centre, width() / 2.0);
        glow.setColorAt(0.4, withOpacity(m_color, 0.45));
        glow.setColorAt(1, withOpacity(m_color, 0));
        painter.setBrush(glow);
        painter.drawEllipse(QRectF(rect()));
    }
    painter.setBrush(m_color);
    painter.drawEllipse(centre, m_size / 2.0, m_size / 2.0);
}
