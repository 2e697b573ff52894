#pragma once

#include "widgets/writing_pad/ink_band.h"
#include "widgets/writing_pad/pad_model.h"

#include <QList>
#include <QPointF>
#include <QRect>

#include <span>
#include <utility>

class QImage;

// Draws the pad's lines into a premultiplied ARGB image, the ink layer.
//
// A line of two or more points is the union of the round-ended segments
// between its points (round caps and round joins); a line of one point is a
// disc. Both have the line's paint width: its width, times 3.5 for eraser
// lines. Edges are anti-aliased over one pixel: a pixel whose centre lies at
// distance d from the line's spine is covered by clamp(width / 2 + 0.5 - d,
// 0, 1). Ink blends over the pixels (source-over); an eraser line scales
// every channel of the pixels down by its coverage (Porter-Duff clear), so
// it removes the ink drawn before it.
//
// A pixel's result depends only on the lines that cover it, in order, so
// any part of the image can be drawn on its own with the same pixels: the
// bands of several threads, a region exposed again, one more line drawn on
// a copy of the earlier ones. Moving the origin by whole pixels moves the
// pixels and nothing else, so a tile of the ink drawn on its own matches the
// same pixels of the whole area exactly.
namespace InkRasterizer {

// The width of a line's ink in world units.
qreal paintWidth(const DrawnLine& line);

// Draws lines [from, to) in order into `image`, where device pixel = world
// point * scale + origin; only pixels inside `clip` are touched, and with
// `clearFirst` they are made transparent first. Large jobs are split into
// bands of rows drawn on several threads. The inner loop is the best build
// this processor runs, or `paint`.
void paintLines(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLines& lines,
                qsizetype from, qsizetype to, bool clearFirst = false, InkBand::PaintFunction paint = nullptr);

// The same for the lines `lines` in their order, on at most `maxThreads`
// threads (1 when the caller is itself one of several workers).
void paintLines(QImage& image, qreal scale, const QPointF& origin, const QRect& clip,
                std::span<const DrawnLine* const> lines, bool clearFirst, int maxThreads);

// Where a line's points lie in world units, and how wide its ink is.
struct LineExtent {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    qreal paintWidth = 0;
    bool isEmpty = true;   // no points
};
LineExtent extentOf(const DrawnLine& line);

// Every pixel a line may touch where device pixel = world point * scale,
// before any whole-pixel offset: the box paintLines measures, so a line
// whose box misses a rectangle leaves its pixels alone. Empty for a line
// without points.
QRect deviceBox(const LineExtent& extent, qreal scale);

// The builds of the inner loop that this processor runs, best first, by
// name. The SSE2 and portable builds give the same pixels; the AVX2 build,
// which fuses multiplies and adds, may differ from them by a step of
// coverage.
QList<std::pair<const char*, InkBand::PaintFunction>> builds();

// Draws one line.
void paintLine(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLine& line);

} // namespace InkRasterizer
