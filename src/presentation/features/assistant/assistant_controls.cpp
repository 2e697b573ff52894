/*
 * Draws the small controls of the assistant sheet by hand: a coloured notice bar, the daily-quota
 * pill, the hold-to-speak button, the quick-question chips, and a label cut to a number of lines
 * with an ellipsis. Each sets its font in the constructor, paints itself in paintEvent (most
 * through the shared pill painter) and sizes itself from font metrics. HoldSpeakButton turns a
 * press held past the platform's press-and-hold interval into a start signal and the later release
 * into an end signal; setListening only changes how it looks.
 */
#include "presentation/features/assistant/assistant_controls.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/icons.h"
#include "widgets/zubbly_avatar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

#include <utility>

namespace {

void paintPill(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& edge)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
    // The corner radius is half the inset height, so both ends are semicircles whatever the width.
    painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
}

} // namespace

// NoticeBox

NoticeBox::NoticeBox(QWidget* parent) : QLabel(parent), m_color(AppColors::danger)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(12);
    setFont(withColourEmoji(AppFonts::font(FontTokens::compactLabel)));
}

void NoticeBox::setNotice(const QString& text, const QColor& color)
{
    setText(text);
    m_color = color;
    // The repaint shows the new colour even when the text is unchanged and setText alone would not
    // redraw.
    update();
}

void NoticeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Border at 45% and fill at 12% of the colour, text in the full colour.
    painter.setPen(QPen(withOpacity(m_color, 0.45), 1));
    painter.setBrush(withOpacity(m_color, 0.12));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::md, Radius::md);
    painter.setFont(font());
    painter.setPen(m_color);
    // The text is drawn inside the contents rectangle less the 12 px margin set in the
    // constructor.
    painter.drawText(contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())),
                     int(alignment()) | Qt::TextWordWrap, text());
}

// QuotaBadge

QuotaBadge::QuotaBadge(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFont(AppFonts::font(TextRole::caption));
}

void QuotaBadge::setQuota(const QString& text, bool atLimit)
{
    setText(text);
    m_atLimit = atLimit;
    // The badge's width follows its text, so the layout is told to ask for the size hint again.
    updateGeometry();
    update();
}

QSize QuotaBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    // 10 px of padding each side and 4 px above and below the text.
    return {metrics.horizontalAdvance(text()) + 20, metrics.height() + 8};
}

void QuotaBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = m_atLimit ? AppColors::danger : ThemeContextExtension(this).accentText();
    paintPill(painter, rect(), withOpacity(color, 0.14), withOpacity(color, 0.4));
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// HoldSpeakButton

HoldSpeakButton::HoldSpeakButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(AppFonts::font(FontTokens::compactLabel));
    setToolTip(QStringLiteral("Hold to speak your doubt"));
    m_holdTimer.setSingleShot(true);
    // The hold threshold is the platform's press-and-hold interval.
    m_holdTimer.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&m_holdTimer, &QTimer::timeout, this, [this] {
        m_longPressed = true;
        Q_EMIT longPressStarted();
    });
    // A press shorter than the interval stops the timer on release with the flag still false, so
    // neither long-press signal is sent.
    connect(this, &QAbstractButton::pressed, &m_holdTimer, qOverload<>(&QTimer::start));
    connect(this, &QAbstractButton::released, this, [this] {
        m_holdTimer.stop();
        // The flag is reset on every release, so the end signal is sent only after a start signal
        // and the next press starts clean.
        if (std::exchange(m_longPressed, false))
            Q_EMIT longPressEnded();
    });
}

void HoldSpeakButton::setListening(bool listening)
{
    // No repaint when the state does not change.
    if (m_listening == listening)
        return;
    m_listening = listening;
    update();
}

QSize HoldSpeakButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measured on "Hold Speak" whatever the state, so the width does not jump to fit "Release"; 56
    // px cover the icon and padding, and the height is a fixed 46 px.
    return {metrics.horizontalAdvance(QStringLiteral("Hold Speak")) + 56, 46};
}

void HoldSpeakButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = m_listening ? AppColors::danger : ThemeContextExtension(this).accentText();
    paintPill(painter, rect(), m_listening ? color : withOpacity(color, 0.12), withOpacity(color, 0.5));
    const QColor ink = m_listening ? AppColors::onAccent : color;
    // A 20 px icon 14 px from the left edge, centred vertically; the label starts 6 px after it
    // and keeps 18 px clear on the right.
    const QRectF icon(14, (height() - 20) / 2.0, 20, 20);
    Icons::paint(painter, m_listening ? AppIcon::mic : AppIcon::micNone, icon, ink);
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(icon.right() + 6, 0, width() - icon.right() - 18, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     m_listening ? QStringLiteral("Release") : QStringLiteral("Hold Speak"));
}

// QuickChip

QuickChip::QuickChip(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Hover events make underMouse changes repaint the chip, which doubles its wash.
    setAttribute(Qt::WA_Hover);   // repainted as the pointer comes and goes
    setFont(withColourEmoji(AppFonts::font(FontTokens::quietAction)));
}

QSize QuickChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 36, metrics.height() + 18};
}

void QuickChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ThemeContextExtension theme(this);
    const qreal wash = underMouse() ? 0.2 : 0.1;
    paintPill(painter, rect(), withOpacity(AppColors::primary, wash), withOpacity(AppColors::primary, 0.35));
    painter.setFont(font());
    painter.setPen(theme.textColor());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// ClampedText

ClampedText::ClampedText(int lines, TextTone tone, QWidget* parent) : ThemedLabel(QString(), tone, parent), m_lines(lines)
{
    setWordWrap(true);
}

QString ClampedText::fitted(int width) const
{
    const QFontMetrics metrics(font());
    const QRect box(0, 0, width, metrics.lineSpacing() * m_lines);
    const auto fits = [&](const QString& candidate) {
        // A candidate fits when, wrapped at the width, it is no taller than m_lines lines; with
        // two lines of 18 px spacing the limit is 36 px.
        return metrics.boundingRect(box, Qt::TextWordWrap, candidate).height() <= box.height();
    };
    const QString whole = text();
    if (fits(whole))
        return whole;
    QString cut = whole;
    // Characters are dropped one at a time until the cut plus an ellipsis fits; if none fits, only
    // the ellipsis is drawn. trimmed removes a trailing space before the ellipsis.
    while (!cut.isEmpty() && !fits(cut + QStringLiteral("…")))
        cut.chop(1);
    return cut.trimmed() + QStringLiteral("…");
}

void ClampedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(colorOf(tone(), this));
    // The cut is recomputed on each paint for the current width, so it follows resizes and font
    // changes.
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, fitted(contentsRect().width()));
}
