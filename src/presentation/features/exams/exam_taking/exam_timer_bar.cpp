/*
 * Paints the exam's timer bar from the session on each ticked and changed signal. From top to
 * bottom it draws an icon and the time left in the tone's colour, a "% done" pill on the right, a
 * bar of the time left, a bar of the answers, and two captions. The height is fixed from sizeHint,
 * whose terms match the rows that paintEvent steps through.
 */
#include "presentation/features/exams/exam_taking/exam_timer_bar.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/exam_taking/exam_painting.h"
#include "presentation/features/exams/exam_taking/exam_session_model.h"
#include "widgets/icons.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int sideMargin = 20;
constexpr int rowHeight = 26;
constexpr int timeBarHeight = 6;
constexpr int answerBarHeight = 4;

void drawBar(QPainter& painter, const QRectF& track, double fraction, const QColor& fill, const QColor& background)
{
    const qreal radius = track.height() / 2;
    painter.setBrush(background);
    painter.drawRoundedRect(track, radius, radius);
    // With nothing left only the track is drawn, so no sliver of fill shows at zero.
    if (fraction <= 0)
        return;
    QRectF filled = track;
    // The fraction is clamped to 0 to 1; 0.25 of a 360 px track fills 90 px.
    filled.setWidth(track.width() * qBound(0.0, fraction, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(filled, radius, radius);
}

} // namespace

ExamTimerBar::ExamTimerBar(const ExamSessionModel* session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("examTimerBar"));
    // The fixed height is 12 + 26 + 8 + 6 + 6 + 4 + 4 + 16 + 6 = 88 px.
    setFixedHeight(sizeHint().height());
    connect(session, &ExamSessionModel::ticked, this, qOverload<>(&QWidget::update));
    connect(session, &ExamSessionModel::changed, this, qOverload<>(&QWidget::update));
}

// The terms follow paintEvent: top margin, first row, gap, time bar, gap, answer bar, gap,
// captions and bottom margin.
QSize ExamTimerBar::sizeHint() const { return {400, 12 + rowHeight + 8 + timeBarHeight + 6 + answerBarHeight + 4 + 16 + 6}; }

void ExamTimerBar::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor color = ExamPainting::timerColor(m_session->timerTone());
    const qreal left = sideMargin;
    const qreal right = width() - sideMargin;
    qreal y = 12;

    Icons::paint(painter, AppIcon::timer, QRectF(left, y + 2, 22, 22), color);
    painter.setFont(AppFonts::font(FontTokens::examTimer));
    painter.setPen(color);
    // The baseline sits 19 px into the 26 px row; x + 30 clears the 22 px icon and leaves a gap.
    ExamPainting::tabularText(painter, QPointF(left + 30, y + 19), m_session->remainingText());
    // Floored so the pill cannot show 100% before every question is answered; 2 of 3 answered
    // shows 66%.
    const int done = int(std::floor(m_session->completion() * 100));
    ExamPainting::pill(painter, QPointF(right, y + 1), QString::number(done) + QStringLiteral("% done"),
                       AppFonts::font(TextRole::caption), withOpacity(AppColors::secondary, 0.18),
                       AppColors::secondary);
    y += rowHeight + 8;

    // No pen, so the bars have no outline.
    painter.setPen(Qt::NoPen);
    drawBar(painter, QRectF(left, y, right - left, timeBarHeight), m_session->timeFraction(), withOpacity(color, 0.8),
            theme.glassBorder());
    y += timeBarHeight + 6;
    drawBar(painter, QRectF(left, y, right - left, answerBarHeight), m_session->completion(), AppColors::primary,
            theme.glassBorder());
    y += answerBarHeight + 4;

    painter.setFont(AppFonts::font(FontTokens::examTimerNote));
    painter.setPen(theme.textColor54());
    const QRectF captions(left, y, right - left, 16);
    painter.drawText(captions, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Time"));
    painter.drawText(captions, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Answered"));
}
