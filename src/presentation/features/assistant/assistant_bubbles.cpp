/*
 * Builds the rows of the assistant conversation: a message bubble with its avatar and, for the
 * assistant's messages, a speaker button, plus the thinking row. AnswerText paints wrapped plain
 * text from a QTextLayout it keeps per width; sizeHint and heightForWidth both go through
 * linesFor, and paintEvent reuses the same cached lines. AssistantMessageBubble reads
 * AskZubblyModel's speaking state and, on a click, calls its speak or stopSpeaking; refresh must
 * be called from outside when that state changes, since nothing here listens for it. A bubble's
 * maximum width follows its row's width on every resize.
 */
#include "presentation/features/assistant/assistant_bubbles.h"

#include "core/text/line_ends.h"
#include "presentation/features/assistant/ask_zubbly_model.h"
#include "widgets/icon_button.h"
#include "widgets/spinner.h"
#include "widgets/text/wrapped_layout.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"
#include "widgets/zubbly_avatar.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int avatarSize = 32;
// Applied in AssistantMessageBubble::resizeEvent: a row 500 px wide caps its bubble at
// qRound(390.0) = 390 px.
constexpr qreal bubbleShare = 0.78;   // of the row's width at most

// The rounded box behind a message's text.
class BubbleBox : public QWidget {
public:
    BubbleBox(bool fromUser, QWidget* parent = nullptr) : QWidget(parent), m_fromUser(fromUser) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1 px border stroke inside the widget, so its outer half
        // is not clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        // Rounded but for the corner next to the speaker's avatar.
        constexpr qreal r = 16;
        constexpr qreal tight = 4;
        // The student's bubble sits left of its avatar, so its top-right corner is the tight one;
        // the assistant's sits right of its avatar, so its top-left is. Both bottom corners keep
        // radius r.
        const qreal topLeft = m_fromUser ? r : tight;
        const qreal topRight = m_fromUser ? tight : r;
        path.moveTo(box.left() + topLeft, box.top());
        path.lineTo(box.right() - topRight, box.top());
        // Each corner is a quadratic curve with the box's corner as control point, which
        // approximates a rounded corner of that radius.
        path.quadTo(box.topRight(), box.topRight() + QPointF(0, topRight));
        path.lineTo(box.right(), box.bottom() - r);
        path.quadTo(box.bottomRight(), box.bottomRight() - QPointF(r, 0));
        path.lineTo(box.left() + r, box.bottom());
        path.quadTo(box.bottomLeft(), box.bottomLeft() - QPointF(0, r));
        path.lineTo(box.left(), box.top() + topLeft);
        path.quadTo(box.topLeft(), box.topLeft() + QPointF(topLeft, 0));
        const ThemeContextExtension theme(this);
        // The student's bubble gets a gradient and no border; the assistant's gets the theme's
        // fill and a 1 px themed border.
        if (m_fromUser) {
            QLinearGradient fill(box.topLeft(), box.bottomRight());
            fill.setColorAt(0, AppColors::primary);
            fill.setColorAt(1, AppColors::primaryDeep);
            painter.fillPath(path, fill);
        } else {
            painter.fillPath(path, ThemeTokens::bubbleFill(theme));
            painter.setPen(QPen(theme.glassBorder(), 1));
            painter.drawPath(path);
        }
    }

private:
    bool m_fromUser;
};

// A round avatar with the person icon, for the student's messages.
class PersonAvatar : public QWidget {
public:
    explicit PersonAvatar(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(avatarSize, avatarSize); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(AppColors::primary, 0.18));
        painter.drawEllipse(rect());
        // The icon is inset 6 px on every side, so a 32 px avatar holds a 20 px icon.
        Icons::paint(painter, AppIcon::person, QRectF(rect()).adjusted(6, 6, -6, -6), ThemeContextExtension(this).accentText());
    }
};

} // namespace

// AnswerText

namespace {

// A bubble wider than this many average characters wraps (as a label's does).
constexpr int wrapChars = 80;

// The text with each of its line ends (LineEnds) as one line separator, where
// a text layout breaks.
QString withLineSeparators(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    // The loop ends when LineEnds::next reports no further end (at below zero). Each end's own
    // length is skipped, so a two-character end becomes one separator: in "a\r\nb" with an end of
    // length 2 at index 1, "a" is copied, a separator added, and copying resumes at index 3.
    for (LineEnds::End end = LineEnds::next(text, 0); end.at >= 0; end = LineEnds::next(text, from)) {
        out.append(QStringView(text).sliced(from, end.at - from));
        out.append(QChar::LineSeparator);
        from = end.at + end.length;
    }
    // The tail after the last end, or the whole text when it has none; an empty text gives an
    // empty result.
    out.append(QStringView(text).sliced(from));
    return out;
}

} // namespace

// width is the content width laid out for (-1 until set), font is the font it was shaped with, and
// height is the laid-out height rounded up.
struct AnswerText::Lines {
    int width = -1;
    QFont font;
    QTextLayout layout;
    int height = 0;
};

AnswerText::AnswerText(const QString& text, bool onAccent, QWidget* parent) : QLabel(text, parent), m_onAccent(onAccent)
{
    setTextFormat(Qt::PlainText);   // the student's and the AI's words, never markup
    setWordWrap(true);
    setFont(withColourEmoji(AppFonts::font(TextRole::bodyLarge)));
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const AnswerText::Lines& AnswerText::linesFor(int width) const
{
    // A width at or below the margins (heightForWidth subtracts them) is laid out at one pixel
    // instead.
    width = std::max(1, width);
    // Two widths are kept: the one the layout measures the bubble at for its
    // size hint and the one it is given, which differ while the other is asked.
    for (std::shared_ptr<Lines>& kept : m_lines) {
        // A hit is swapped to the front so it counts as the latest; when the hit was in the back
        // slot, the former front moves to the back and is kept.
        if (kept && kept->width == width && kept->font == font()) {
            std::swap(kept, m_lines.front());
            return *m_lines.front();
        }
    }
    auto lines = std::make_shared<Lines>();
    lines->width = width;
    lines->font = font();
    lines->layout.setText(withLineSeparators(text()));
    lines->layout.setFont(font());
    lines->layout.setCacheEnabled(true);
    // Rounded up so a fractional last line is not cut off by an integer height.
    lines->height = int(std::ceil(layOutWrapped(lines->layout, width)));
    // On a miss the former front moves to the back and the old back entry is destroyed, so a
    // reference returned earlier survives one further miss but not two.
    m_lines.back() = std::move(m_lines.front());
    m_lines.front() = std::move(lines);
    return *m_lines.front();
}

qreal AnswerText::naturalWidth() const
{
    if (!m_naturalWidth) {
        qreal widest = 0;
        // Each paragraph is measured on one line; the widest decides, and the result is kept until
        // the font changes.
        for (const QString& paragraph : withLineSeparators(text()).split(QChar::LineSeparator))
            widest = std::max(widest, QFontMetricsF(font()).horizontalAdvance(paragraph));
        m_naturalWidth = widest;
    }
    return *m_naturalWidth;
}

QSize AnswerText::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // With an average character of 8 px the wrap width is 640 px; the hint takes the smaller of
    // that and the natural width, so a short message's bubble hugs its text.
    const int wrapWidth = QFontMetrics(font()).averageCharWidth() * wrapChars;
    const int width = std::min(int(std::ceil(naturalWidth())), wrapWidth);
    // The height is asked for at the chosen width with the margins added back, since
    // heightForWidth removes them again.
    return QSize(width + margins.left() + margins.right(), heightForWidth(width + margins.left() + margins.right()));
}

QSize AnswerText::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // The minimum is at most four average characters wide (32 px at 8 px each) and one line high,
    // so the layout may squeeze the bubble far; heightForWidth then supplies the real height.
    const int width = std::min(int(std::ceil(naturalWidth())), QFontMetrics(font()).averageCharWidth() * 4);
    return QSize(width + margins.left() + margins.right(), QFontMetrics(font()).height() + margins.top() + margins.bottom());
}

int AnswerText::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // The width given here includes the margins; the lines are laid out for the width inside them.
    return linesFor(width - margins.left() - margins.right()).height + margins.top() + margins.bottom();
}

void AnswerText::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_onAccent ? AppColors::onAccent : ThemeContextExtension(this).textColor());
    const QRect area = contentsRect();
    const Lines& lines = linesFor(area.width());
    // The dirty rectangle is moved into the layout's coordinates, whose origin is the contents'
    // top-left, to compare with each line's y.
    const QRectF dirty = QRectF(event->rect()).translated(-area.topLeft());
    for (int i = 0; i < lines.layout.lineCount(); ++i) {
        const QTextLine line = lines.layout.lineAt(i);
        // Lines come in order of y, so the first one starting below the dirty area ends the loop;
        // lines ending above it are skipped.
        if (line.y() > dirty.bottom())
            break;
        if (line.y() + line.height() >= dirty.top())
            line.draw(&painter, area.topLeft());
    }
}

void AnswerText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // Both kept layouts and the natural width depend on the font, so they are dropped before
        // the base class handles the change.
        m_lines = {};
        m_naturalWidth.reset();
    }
    QLabel::changeEvent(event);
}

// AssistantMessageBubble

AssistantMessageBubble::AssistantMessageBubble(const AssistantMessage& message, AskZubblyModel& state, QWidget* parent)
    : QWidget(parent), m_message(message), m_state(state)
{
    const bool fromUser = message.isFromUser();
    m_bubble = new BubbleBox(fromUser);
    m_bubble->setObjectName(fromUser ? QStringLiteral("userBubble") : QStringLiteral("zubblyBubble"));
    auto* text = new AnswerText(message.text(), fromUser);
    text->setObjectName(QStringLiteral("messageText"));
    auto* inner = new QHBoxLayout(m_bubble);
    // Same padding as the thinking bubble, so the assistant's rows line up.
    inner->setContentsMargins(14, 10, 14, 10);
    inner->addWidget(text);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, Spacing::xxs, 0, Spacing::xxs);
    row->setSpacing(Spacing::xs);
    // The student's row is pushed right by a leading stretch and returns early without a speaker,
    // so m_speaker stays null and refresh does nothing for it.
    if (fromUser) {
        row->addStretch(1);
        row->addWidget(m_bubble, 0, Qt::AlignTop);
        row->addWidget(new PersonAvatar, 0, Qt::AlignTop);
        return;
    }
    row->addWidget(new ZubblyAvatar(avatarSize, false), 0, Qt::AlignTop);
    row->addWidget(m_bubble, 0, Qt::AlignTop);
    m_speaker = new IconButton(AppIcon::volumeUp, IconButton::Look{32, 18, IconButton::Shape::circle, TextTone::primary, Qt::TabFocus});
    m_speaker->setObjectName(QStringLiteral("speaker"));
    // The model decides whether this very message is being read; the click stops it if so, and
    // otherwise reads this bubble's own copy of the text.
    connect(m_speaker, &QAbstractButton::clicked, this, [this] {
        if (m_state.isSpeakingMessage(m_message))
            m_state.stopSpeaking();
        else
            m_state.speak(m_message.text());
    });
    row->addWidget(m_speaker, 0, Qt::AlignTop);
    row->addStretch(1);
    // Sets the first icon and tool tip, matching a message that is already being read when the
    // bubble is built.
    refresh();
}

void AssistantMessageBubble::refresh()
{
    // Only the assistant's bubbles have a speaker button.
    if (!m_speaker)
        return;
    const bool speaking = m_state.isSpeakingMessage(m_message);
    m_speaker->setIcon(speaking ? AppIcon::stopCircle : AppIcon::volumeUp);
    m_speaker->setToolTip(speaking ? QStringLiteral("Stop Speaking") : QStringLiteral("Listen to Answer"));
}

void AssistantMessageBubble::resizeEvent(QResizeEvent* event)
{
    // The cap is set from the new row width before the base resize; with stretch on both sides the
    // bubble may be narrower but never wider than 78% of the row.
    m_bubble->setMaximumWidth(qRound(event->size().width() * bubbleShare));
    QWidget::resizeEvent(event);
}

// ThinkingBubble

ThinkingBubble::ThinkingBubble(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("thinking"));
    // Same box, margins and avatar as an assistant message, but with no speaker button.
    auto* box = new BubbleBox(false);
    auto* inner = new QHBoxLayout(box);
    inner->setContentsMargins(14, 10, 14, 10);
    inner->setSpacing(10);
    auto* spinner = new Spinner(16);
    spinner->setColor(AppColors::primary);
    inner->addWidget(spinner);
    auto* words = new ThemedLabel(QStringLiteral("Zubbly is thinking..."), TextTone::text70);
    QFont font = AppFonts::font(TextRole::body);
    font.setItalic(true);
    words->setFont(font);
    inner->addWidget(words);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, Spacing::xxs, 0, Spacing::xxs);
    row->setSpacing(Spacing::xs);
    row->addWidget(new ZubblyAvatar(avatarSize, false), 0, Qt::AlignTop);
    row->addWidget(box, 0, Qt::AlignTop);
    row->addStretch(1);
}
