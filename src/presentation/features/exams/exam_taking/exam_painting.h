#pragma once

#include "presentation/features/exams/exam_taking/exam_session_model.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Drawing shared by the exam's views.
namespace ExamPainting {

// The colour of the time left.
QColor timerColor(ExamSessionModel::TimerTone tone);

// A rounded pill of `fill` with `text` centred in `textColor`; gives its width.
qreal pill(QPainter& painter, const QPointF& topRight, const QString& text, const QFont& font, const QColor& fill,
           const QColor& textColor, qreal height = 24);

// `text` with every digit in a cell of the same width, so that a running
// clock does not jitter; gives the width drawn.
qreal tabularText(QPainter& painter, const QPointF& baselineStart, const QString& text);

} // namespace ExamPainting
