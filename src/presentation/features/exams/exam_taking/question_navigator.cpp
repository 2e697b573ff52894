/*
 * Draws the question navigator: a header band painted directly on this widget with the title and
 * an answered-count pill, and below it a horizontal scroll area holding one ChipStrip that paints
 * every chip itself. When the session signals a change, only the header band and the strip are
 * repainted. A click on a chip reaches the outside through the strip, which emits chipClicked on
 * its navigator. scrollToCenter animates the scroll bar, which is kept off screen, to bring a chip
 * to the middle of the window.
 */
#include "presentation/features/exams/exam_taking/question_navigator.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/exam_taking/exam_painting.h"
#include "presentation/features/exams/exam_taking/exam_session_model.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Height of the band above the strip where paintEvent draws the title and count; the layout's top
// margin reserves it.
constexpr int headerHeight = 30;
// Blank space before the first chip and after the last; the header text is inset from it too.
constexpr int navigatorMargin = 16;
constexpr int scrollMs = 300;

} // namespace

// One painted row of chips: a hundred questions cost one widget.
class QuestionNavigator::ChipStrip : public QWidget {
public:
    explicit ChipStrip(const ExamSessionModel* session, QuestionNavigator* navigator)
        : QWidget(), m_session(session), m_navigator(navigator)
    {
        setObjectName(QStringLiteral("questionChips"));
        setCursor(Qt::PointingHandCursor);
        // The strip's width is one pitch per question plus both margins, e.g. 10 questions give 10
        // * 44 + 32 = 472; with no questions it still keeps one pitch.
        setFixedSize(qMax(1, session->questionCount()) * chipPitch + 2 * navigatorMargin, chipPitch);
    }

    QRect chip(int index) const
    {
        // Each chip is centred in its pitch slot, (44 - 36) / 2 = 4 pixels in from each side, so
        // chip 2 starts at x = 16 + 88 + 4 = 108, y = 4.
        return {navigatorMargin + index * chipPitch + (chipPitch - chipSize) / 2, (chipPitch - chipSize) / 2, chipSize,
                chipSize};
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const ThemeContextExtension theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Only chips that the dirty rect overlaps are painted, e.g. a rect starting at x = 500
        // begins at chip (500 - 16) / 44 = 11.
        const int first = qMax(0, (event->rect().left() - navigatorMargin) / chipPitch);
        const int last = qMin(m_session->questionCount() - 1, (event->rect().right() - navigatorMargin) / chipPitch);
        for (int i = first; i <= last; ++i) {
            const bool answered = m_session->isAnswered(i);
            const bool current = i == m_session->currentIndex();
            QColor fill = Qt::transparent;
            QColor border = withOpacity(AppColors::sheen, 0.1);
            QColor text = theme.textColor60();
            // Answered wins over current: an answered chip on show is still green, and only its
            // thicker edge and strong font mark it as current.
            if (answered) {
                fill = AppColors::emerald;
                border = AppColors::emerald;
                text = AppColors::onAccent;
            } else if (current) {
                border = AppColors::primary;
                text = AppColors::primary;
            } else {
                fill = theme.glassBg();
                border = theme.glassBorder();
            }
            const qreal edge = current ? 2.5 : 1.5;
            // The box is inset by half the pen width so the whole stroke stays inside the chip
            // rect.
            const QRectF box = QRectF(chip(i)).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
            painter.setPen(QPen(border, edge));
            painter.setBrush(fill);
            painter.drawRoundedRect(box, 10, 10);
            painter.setPen(text);
            painter.setFont(current ? AppFonts::font(FontTokens::strongText) : AppFonts::font(TextRole::body));
            painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int x = int(event->position().x()) - navigatorMargin;
        // An x in the left margin maps to -1 explicitly, because truncating division would send
        // -1..-43 to chip 0; the contains check below also drops clicks in the 4-pixel gaps
        // between chips.
        const int index = x < 0 ? -1 : x / chipPitch;
        if (index >= 0 && index < m_session->questionCount() && chip(index).contains(event->position().toPoint()))
            Q_EMIT m_navigator->chipClicked(index);
    }

private:
    const ExamSessionModel* m_session;
    QuestionNavigator* m_navigator;
};

QuestionNavigator::QuestionNavigator(const ExamSessionModel* session, QWidget* parent)
    : QWidget(parent), m_session(session), m_scroll(new QScrollArea), m_chips(new ChipStrip(session, this)),
      m_scrolling(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("questionNavigator"));
    m_scroll->setObjectName(QStringLiteral("questionStrip"));
    m_scroll->setWidget(m_chips);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Both scroll bars stay hidden, so the offset changes only when it is set in code, as the
    // animation does.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFixedHeight(chipPitch);
    m_scroll->viewport()->setAutoFillBackground(false);
    Look::setSurface(m_scroll, Surface::clear);
    m_chips->setAutoFillBackground(false);

    m_scrolling->setDuration(scrollMs);
    m_scrolling->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_scrolling, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_scroll->horizontalScrollBar()->setValue(value.toInt()); });

    auto* layout = new QVBoxLayout(this);
    // The top margin leaves room for the header band that paintEvent draws.
    layout->setContentsMargins(0, headerHeight, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll);

    // A session change can alter the answered count (header band only) and any chip's state (whole
    // strip).
    connect(session, &ExamSessionModel::changed, this, [this] {
        update(0, 0, width(), headerHeight);
        m_chips->update();
    });
}

QRect QuestionNavigator::chipRect(int index) const { return m_chips->chip(index); }

int QuestionNavigator::centredOffset(int index, int windowWidth, int maximum)
{
    // Puts the chip's slot start half a window minus half a pitch from the left edge, e.g. index
    // 10 in an 800-wide window gives 440 - 378 = 62, then clamps to [0, maximum], a negative
    // maximum counting as 0.
    const int offset = index * chipPitch - (windowWidth / 2 - chipPitch / 2);
    return qBound(0, offset, qMax(0, maximum));
}

void QuestionNavigator::scrollToCenter(int index)
{
    if (!m_scroll->isVisible())
        return;
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    // Centres on the top-level window's width, not the strip's viewport.
    const int target = centredOffset(index, window()->width(), bar->maximum());
    // Restarting from the bar's present value lets a new request made mid-scroll carry on smoothly
    // from where the strip is.
    m_scrolling->stop();
    m_scrolling->setStartValue(bar->value());
    m_scrolling->setEndValue(target);
    m_scrolling->start();
}

void QuestionNavigator::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(AppFonts::font(FontTokens::compactLabel));
    painter.setPen(theme.textColor70());
    painter.drawText(QRectF(navigatorMargin + 4, 0, width(), headerHeight - 4), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Questions"));
    // Reads, for example, "3 / 10 answered".
    const QString count = QString::number(m_session->answeredCount()) + QStringLiteral(" / ")
                          + QString::number(m_session->questionCount()) + QStringLiteral(" answered");
    ExamPainting::pill(painter, QPointF(width() - navigatorMargin - 4, 2), count, AppFonts::font(TextRole::caption),
                       withOpacity(AppColors::emerald, 0.15), AppColors::emerald, 22);
}
