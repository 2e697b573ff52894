/*
 * Drawing helpers for the exam's views: a colour for each timer tone, a rounded text pill laid out
 * leftwards from its top-right corner, and text whose digits all take one cell width. pill saves
 * and restores the painter it changes; tabularText draws with the painter's current font and pen.
 */
#include "presentation/features/exams/exam_taking/exam_painting.h"

#include "widgets/theme/colors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ExamPainting {

QColor timerColor(ExamSessionModel::TimerTone tone)
{
    switch (tone) {
    case ExamSessionModel::TimerTone::green: return AppColors::emerald;
    case ExamSessionModel::TimerTone::amber: return AppColors::amber;
    case ExamSessionModel::TimerTone::red: return AppColors::error;
    }
    // Reached only by a value outside the three enumerators, which falls back to the green colour.
    return AppColors::emerald;
}

qreal pill(QPainter& painter, const QPointF& topRight, const QString& text, const QFont& font, const QColor& fill,
           const QColor& textColor, qreal height)
{
    const QFontMetricsF metrics(font);
    // 10 px of padding on each side of the text; the pill grows leftwards from topRight, so a
    // caller can line pills up from a right edge.
    const qreal width = metrics.horizontalAdvance(text) + 20;
    const QRectF box(topRight.x() - width, topRight.y(), width, height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A radius of half the height turns both ends into semicircles.
    painter.drawRoundedRect(box, height / 2, height / 2);
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
    return width;
}

qreal tabularText(QPainter& painter, const QPointF& baselineStart, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    qreal digit = 0;
    // The widest digit sets the cell, so a "1" takes as much room as an "8".
    for (char c = '0'; c <= '9'; ++c)
        digit = qMax(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    qreal x = baselineStart.x();
    for (const QChar c : text) {
        const qreal advance = metrics.horizontalAdvance(c);
        const qreal cell = c.isDigit() ? digit : advance;
        // Each character is centred in its cell; for a non-digit the cell is its own advance and
        // the offset is 0. For example, a cell of 10 px and a "1" of 6 px draws the "1" 2 px in.
        painter.drawText(QPointF(x + (cell - advance) / 2, baselineStart.y()), QString(c));
        x += cell;
    }
    return x - baselineStart.x();
}

} // namespace ExamPainting
