/*
 * Draws a bar chart whose geometry comes from three shared helpers, used alike by painting, hit
 * testing and tooltips: plotRect, yOf and barRect. setBars records each bar's currently shown
 * height in m_from and restarts a linear QVariantAnimation. The animation drives m_progress from 0
 * to 1, and shownValue blends from m_from to the new values by it. paintEvent draws grid lines and
 * left labels, then the bars, then the bottom labels. When slots are narrower than a pixel, bars
 * are merged into one-pixel columns.
 */
#include "widgets/bar_chart.h"

#include "widgets/text/visible_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// A rectangle with its top and bottom corners rounded by their own radii.
QPainterPath roundedBar(const QRectF& box, double top, double bottom)
{
    // Each radius is capped at half the shorter side, so a bar 6 wide and 2 tall gets corners of
    // at most 1 and the arcs never cross.
    const double limit = std::min(box.width(), box.height()) / 2;
    top = std::clamp(top, 0.0, limit);
    bottom = std::clamp(bottom, 0.0, limit);
    QPainterPath path;
    path.moveTo(box.left(), box.bottom() - bottom);
    path.lineTo(box.left(), box.top() + top);
    // The path runs clockwise from the bottom-left: each straight edge stops short by its corner's
    // radius, and the arc that follows sweeps 90 degrees clockwise around that corner.
    path.arcTo(QRectF(box.left(), box.top(), 2 * top, 2 * top), 180, -90);
    path.lineTo(box.right() - top, box.top());
    path.arcTo(QRectF(box.right() - 2 * top, box.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(box.right(), box.bottom() - bottom);
    path.arcTo(QRectF(box.right() - 2 * bottom, box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(box.left() + bottom, box.bottom());
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.closeSubpath();
    return path;
}

} // namespace

// Mouse tracking lets tooltip events arrive without a pressed button, and each animation step
// stores its value as m_progress and repaints.
BarChart::BarChart(QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setMouseTracking(true);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

void BarChart::setOptions(Options options)
{
    m_options = std::move(options);
    // Kept at least 1 ms, since animationMs may be 0 or negative; setBars then skips the animation
    // entirely.
    m_animation->setDuration(std::max(1, m_options.animationMs));
    update();
}

void BarChart::setBars(const QList<Bar>& bars)
{
    // Unchanged bars return early so a repeated render neither restarts the animation nor
    // repaints.
    if (bars == m_bars)
        return;
    QList<double> from;
    from.reserve(bars.size());
    // Bars that already exist start from their height on screen, even mid-animation, so a bar
    // never jumps. New bars start at minY, the bottom of the plot.
    for (int i = 0; i < bars.size(); ++i)
        from.append(i < m_bars.size() ? shownValue(i) : m_options.minY);
    m_from = std::move(from);
    m_bars = bars;
    m_animation->stop();
    // A hidden chart, or one with animation off, shows the final heights at once.
    if (m_options.animationMs > 0 && isVisible()) {
        m_progress = 0;
        m_animation->start();
    } else {
        m_progress = 1;
    }
    update();
}

double BarChart::shownValue(int index) const
{
    const double to = m_bars.at(index).value;
    // With m_from at 2 for this bar, a new value of 10 and m_progress 0.25, the bar shows 2 + 8 *
    // 0.25 = 4. A bar without a start value shows its target.
    const double from = index < m_from.size() ? m_from.at(index) : to;
    return from + (to - from) * m_progress;
}

QRectF BarChart::plotRect() const
{
    QRectF plot(rect());
    plot.setLeft(plot.left() + m_options.leftBand);
    plot.setBottom(plot.bottom() - m_options.bottomBand);
    // Room for half a grid line and the top label at the top.
    const double half = m_options.leftBand > 0 ? QFontMetricsF(m_options.labelFont.value_or(font())).height() / 2 : 1;
    // Without a left band the top moves down by 1 pixel only, as no top label needs room.
    plot.setTop(plot.top() + half);
    return plot;
}

double BarChart::yOf(double value) const
{
    const QRectF plot = plotRect();
    const double span = m_options.maxY - m_options.minY;
    // Values outside the range are clamped to the plot's edges, and an empty or inverted range
    // puts everything at the bottom. With minY 0, maxY 10, plot bottom 300 and height 200, the
    // value 4 maps to 300 - 0.4 * 200 = 220.
    const double share = span > 0 ? (std::clamp(value, m_options.minY, m_options.maxY) - m_options.minY) / span : 0;
    return plot.bottom() - share * plot.height();
}

QRectF BarChart::barRect(int index, double value) const
{
    const QRectF plot = plotRect();
    // Bar i is centred in the i-th of equal slots and is no wider than its slot. A 400-wide plot
    // with 10 bars gives 40-wide slots, so bar 2 is centred at left + 100. With barWidth 16, it
    // spans left + 92 to left + 108.
    const double slot = plot.width() / std::max<qsizetype>(1, m_bars.size());
    const double width = std::min(m_options.barWidth, slot);
    const double middle = plot.left() + slot * (index + 0.5);
    const double top = yOf(value);
    const double bottom = yOf(m_options.minY);
    // The rectangle runs between the value and minY, so its height is never negative.
    return QRectF(middle - width / 2, std::min(top, bottom), width, std::abs(bottom - top));
}

QRectF BarChart::barRect(int index) const { return barRect(index, m_bars.at(index).value); }

QList<double> BarChart::gridValues() const
{
    QList<double> values;
    const double step = m_options.gridInterval.value_or(0);
    if (!(step > 0) || !(m_options.maxY > m_options.minY))
        return values;
    // Guard against a step so small that lines would fill the plot.
    const double count = std::floor((m_options.maxY - m_options.minY) / step + 1e-9);
    if (count > 1000)
        return values;
    // The count is floored with 1e-9 added, so a range that is a whole number of steps keeps its
    // top line. With maxY 0.3 and step 0.1, the quotient 2.9999999999999996 becomes 3, giving
    // lines at 0, 0.1, 0.2 and 0.3.
    for (int i = 0; i <= int(count); ++i)
        values.append(m_options.minY + i * step);
    return values;
}

int BarChart::barAt(const QPointF& point) const
{
    const QRectF plot = plotRect();
    if (m_bars.isEmpty() || point.y() < plot.top() || point.y() > plot.bottom())
        return -1;
    // The slot under the point, then whether the point is on its bar: the
    // whole column of the bar counts, so a short bar is easy to point at.
    const double slot = plot.width() / double(m_bars.size());
    // With a plot starting at 30 and slots 40 wide, x = 115 gives floor(85 / 40) = slot 2.
    const int index = int(std::floor((point.x() - plot.left()) / slot));
    if (index < 0 || index >= m_bars.size())
        return -1;
    const QRectF box = barRect(index);
    // Half a pixel either side of the bar still counts, so a point on an antialiased edge hits the
    // bar.
    return point.x() >= box.left() - 0.5 && point.x() <= box.right() + 0.5 ? index : -1;
}

double BarChart::roundGridInterval(double range, int maxLines, double smallest)
{
    if (!(range > 0) || maxLines < 1)
        return smallest;
    // For a range of 31 and 10 lines, rough is 3.1 and power is 1. The factors 1 and 2 are too
    // small, so 5 is chosen. If no factor reaches rough, the step is the next power of ten.
    const double rough = range / maxLines;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough - 1e-12) {
            step = factor * power;
            break;
        }
    }
    // For a range of 0.9, the computed step of 0.1 is raised to the default smallest of 1.
    return std::max(step, smallest);
}

void BarChart::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const QFont labelFont = m_options.labelFont.value_or(font());
    painter.setFont(labelFont);
    const QFontMetricsF metrics(labelFont);

    // Grid lines, and their labels in the left band.
    for (const double value : gridValues()) {
        const double y = yOf(value);
        if (m_options.gridColor.isValid()) {
            painter.setPen(QPen(m_options.gridColor, m_options.gridWidth));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        if (m_options.leftBand > 0 && m_options.leftLabel) {
            const QString label = m_options.leftLabel(value);
            if (!label.isEmpty()) {
                painter.setPen(m_options.labelColor);
                painter.drawText(QRectF(0, y - metrics.height() / 2, m_options.leftBand - 4, metrics.height()),
                                 Qt::AlignRight | Qt::AlignVCenter, label);
            }
        }
    }

    // Bars, each over the bar behind it.
    painter.setPen(Qt::NoPen);
    // With no bars, the divisor is 1, so the slot is the whole plot width.
    const double slot = plot.width() / std::max<qsizetype>(1, m_bars.size());
    if (slot >= 1) {
        // The bars in the area to paint.
        const QRect dirty = event->rect();
        // Only bars whose slots overlap the repaint area are drawn, plus one more on each side, so
        // a rounded or antialiased edge reaching into the area is not lost.
        const int first = std::max(0, int(std::floor((dirty.left() - plot.left()) / slot)) - 1);
        const int last = std::min(int(m_bars.size()) - 1, int(std::ceil((dirty.right() - plot.left()) / slot)) + 1);
        for (int i = first; i <= last; ++i) {
            const Bar& bar = m_bars.at(i);
            if (bar.background && m_options.backgroundBarColor.isValid()) {
                painter.setBrush(m_options.backgroundBarColor);
                painter.drawPath(roundedBar(barRect(i, *bar.background), m_options.topRadius, m_options.bottomRadius));
            }
            const QRectF box = barRect(i, shownValue(i));
            // A bar at minY has no height and would draw nothing, but its background bar above is
            // still drawn.
            if (box.height() <= 0)
                continue;
            painter.setBrush(bar.color);
            painter.drawPath(roundedBar(box, m_options.topRadius, m_options.bottomRadius));
        }
    } else {
        // More bars than pixels: each pixel column shows the tallest of its
        // bars (and of the bars behind them), in that bar's colour.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // With 300 bars over 100 pixel columns, perColumn is 3, and column 5 takes bars 15 to 17.
        const int columns = std::max(1, int(std::floor(plot.width())));
        const double perColumn = double(m_bars.size()) / columns;
        for (int column = 0; column < columns; ++column) {
            const int first = int(std::floor(column * perColumn));
            const int last = std::min(int(m_bars.size()), int(std::floor((column + 1) * perColumn)));
            int tallest = -1;
            double tallestValue = m_options.minY;
            std::optional<double> behind;
            for (int i = first; i < last; ++i) {
                const double value = shownValue(i);
                if (tallest < 0 || value > tallestValue) {
                    tallest = i;
                    tallestValue = value;
                }
                if (const auto background = m_bars.at(i).background)
                    behind = behind ? std::max(*behind, *background) : *background;
            }
            const double x = plot.left() + column;
            if (behind && m_options.backgroundBarColor.isValid())
                painter.fillRect(QRectF(x, yOf(*behind), 1, yOf(m_options.minY) - yOf(*behind)), m_options.backgroundBarColor);
            // A column whose tallest value is at or below minY draws no bar.
            if (tallest >= 0 && yOf(tallestValue) < yOf(m_options.minY))
                painter.fillRect(QRectF(x, yOf(tallestValue), 1, yOf(m_options.minY) - yOf(tallestValue)), m_bars.at(tallest).color);
        }
        painter.setRenderHint(QPainter::Antialiasing);
    }

    // Labels under the bars: turned ones as many as fit side by side, each
    // elided where the band ends; level ones (a few) whole.
    if (m_options.bottomBand > 0 && m_options.bottomLabel && !m_bars.isEmpty()) {
        painter.setPen(m_options.labelColor);
        const bool turned = m_options.bottomLabelAngle != 0;
        // A turned label takes a line's height across; a level one its slot.
        const int every = turned ? std::max(1, int(std::ceil(metrics.height() / slot))) : 1;
        const double sine = std::abs(std::sin(qDegreesToRadians(m_options.bottomLabelAngle)));
        // Room is the label's length that fits in the band's height along the slant. With a band
        // of 60, a gap of 8 and -45 degrees, that is 52 / 0.707, about 73.5. The 0.2 floor keeps
        // near-level angles from giving unbounded room.
        const double room = turned ? (m_options.bottomBand - m_options.bottomLabelGap) / std::max(0.2, sine) : 0;
        for (int i = 0; i < m_bars.size(); i += every) {
            const QPointF anchor(plot.left() + slot * (i + 0.5), plot.bottom() + m_options.bottomLabelGap);
            // A label anchored far enough outside the repaint area cannot reach it, so it is
            // skipped before bottomLabel is called.
            if (anchor.x() < event->rect().left() - room - slot || anchor.x() > event->rect().right() + room + slot)
                continue;
            const QString label = m_options.bottomLabel(i);
            if (label.isEmpty())
                continue;
            if (!turned) {
                // A level label may spread past its slot up to the plot's width, and its box is
                // never narrower than the slot.
                const QString shown = VisibleText::elided(label, labelFont, std::max(slot, plot.width()));
                const double width = std::max(slot, metrics.horizontalAdvance(shown));
                painter.drawText(QRectF(anchor.x() - width / 2, anchor.y(), width, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                                 shown);
                continue;
            }
            // Turned about the bar's middle, its end at the bar, elided where the band ends.
            const QString shown = VisibleText::elided(label, labelFont, room);
            painter.save();
            painter.translate(anchor);
            painter.rotate(m_options.bottomLabelAngle);
            const double width = metrics.horizontalAdvance(shown);
            const bool rising = m_options.bottomLabelAngle < 0;
            // For a rising label, the text is right-aligned to the left of the anchor, so after
            // rotation its end touches the bar and it slopes down to the left. Otherwise it starts
            // at the anchor.
            painter.drawText(QRectF(rising ? -width : 0, -metrics.height() / 2, width, metrics.height()),
                             (rising ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown);
            painter.restore();
        }
    }
}

bool BarChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Tooltips are off unless options.tooltips is set. With them off, or away from any bar,
        // index is -1.
        const int index = m_options.tooltips ? barAt(help->pos()) : -1;
        if (index >= 0 && !m_bars.at(index).tooltip.isEmpty()) {
            // Shown as rich text with the text escaped, so markup in it stays text.
            const QString text = m_bars.at(index).tooltip.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
            // Passing the bar's rectangle lets Qt hide the tooltip once the pointer leaves that
            // bar.
            QToolTip::showText(help->globalPos(), QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text), this,
                               barRect(index).toAlignedRect());
        } else {
            // Any tooltip already shown is hidden when the pointer is over no bar or over a bar
            // without text. The event is still reported handled.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}
