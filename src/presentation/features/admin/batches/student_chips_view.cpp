/*
 * Shows student names as rounded chips that wrap into lines to fit the widget's width, and plays a
 * fade-and-grow entrance the first time the widget is shown. Each chip's width is measured once in
 * the constructor. `arrange` turns those widths into boxes for a given width and caches them, and
 * the height, the resize check and the painting all read that one cache, so they agree. A 16 ms
 * timer repaints while the entrance plays and stops itself once it is over.
 */
#include "presentation/features/admin/batches/student_chips_view.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int iconSize = 16;
constexpr int chipsPadding = Spacing::sm;

QFont chipFont()
{
    return AppFonts::font(TextRole::label);
}

} // namespace

StudentChipsView::StudentChipsView(const QStringList& names, QWidget* parent)
    : QWidget(parent), m_names(names), m_ticker(new QTimer(this))
{
    setObjectName(QStringLiteral("studentChips"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The name's width in whole pixels, rounded up: a chip holds its whole name.
    const QFontMetricsF metrics(chipFont());
    m_widths.reserve(m_names.size());
    for (const QString& name : m_names)
        m_widths.append(2 * chipsPadding + iconSize + Spacing::xxs + int(std::ceil(metrics.horizontalAdvance(name))));
    m_ticker->setInterval(16);
    // The timer stops when the entrance is over but still asks for this last repaint, so the
    // final, full frame is drawn.
    connect(m_ticker, &QTimer::timeout, this, [this] {
        if (!isEntrancePlaying())
            m_ticker->stop();
        update();
    });
}

const QList<QRect>& StudentChipsView::arrange(int width) const
{
    // The names and widths are set only in the constructor, so the width alone decides the layout.
    if (width == m_arrangedWidth)
        return m_boxes;
    m_arrangedWidth = width;
    m_boxes.clear();
    m_boxes.reserve(m_widths.size());
    int x = 0;
    int y = 0;
    for (const int chip : m_widths) {
        // A chip wider than the line is narrowed to it (width 100, chip 150 gives 100); `max`
        // keeps a zero or negative width from giving chips of no width.
        const int shown = std::min(chip, std::max(width, 1));
        // A line breaks only after a chip already on it, so an overlong chip takes a line of its
        // own rather than leaving an empty one.
        if (x > 0 && x + shown > width) {
            x = 0;
            y += chipHeight + gap;
        }
        m_boxes.append(QRect(x, y, shown, chipHeight));
        x += shown + gap;
    }
    return m_boxes;
}

int StudentChipsView::heightForWidth(int width) const
{
    const QList<QRect>& boxes = arrange(width);
    // `bottom()` is the last row of pixels, so the height is one more.
    return boxes.isEmpty() ? 0 : boxes.last().bottom() + 1;
}

QSize StudentChipsView::sizeHint() const
{
    return {320, heightForWidth(320)};
}

QSize StudentChipsView::minimumSizeHint() const
{
    return {0, m_names.isEmpty() ? 0 : chipHeight};
}

void StudentChipsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width may change the height the chips need, so the layout is asked to query
    // `heightForWidth` again.
    if (heightForWidth(width()) != height())
        updateGeometry();
}

void StudentChipsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The entrance plays only on the first showing, not each time the widget is shown again.
    if (m_entered)
        return;
    m_entered = true;
    m_clock.start();
    m_ticker->start();
}

qreal StudentChipsView::entranceProgress() const
{
    // Before the first showing the clock has not started, so progress is 0 and nothing is painted.
    if (!m_clock.isValid())
        return m_entered ? 1 : 0;
    // The delay is subtracted first and a negative time clamps to 0, so progress rises from 0 to 1
    // over `entranceMs` after the delay.
    const qint64 elapsed = m_clock.elapsed() - entranceDelayMs;
    return std::clamp(qreal(elapsed) / entranceMs, 0.0, 1.0);
}

bool StudentChipsView::isEntrancePlaying() const
{
    return !m_entered || entranceProgress() < 1;
}

void StudentChipsView::paintEvent(QPaintEvent* event)
{
    const qreal shown = entranceProgress();
    // Until the entrance starts, nothing is painted.
    if (shown <= 0)
        return;
    const QList<QRect>& boxes = arrange(width());
    const QRect exposed = event->rect();
    // The boxes go down line by line: start at the first line the paint reaches.
    const auto first = std::lower_bound(boxes.begin(), boxes.end(), exposed.top(),
                                        [](const QRect& box, int top) { return box.bottom() < top; });
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(chipFont());
    painter.setOpacity(shown);
    const ThemeContextExtension theme(this);
    const QColor tint = AppColors::secondary;
    // Each chip grows around its own centre from 0.6 to full size while its opacity rises; halfway
    // through, the scale is 0.8.
    const qreal scale = 0.6 + 0.4 * shown;
    // Stops at the first box that starts below the exposed area.
    for (auto box = first; box != boxes.end() && box->top() <= exposed.bottom(); ++box) {
        if (!box->intersects(exposed))
            continue;
        const qsizetype index = box - boxes.begin();
        const QString& name = m_names.at(index);
        painter.save();
        const QPointF centre = QRectF(*box).center();
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
        // Inset by half a pixel so the 1-pixel outline stays inside the box.
        const QRectF chip = QRectF(*box).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(chip, chip.height() / 2, chip.height() / 2);
        painter.fillPath(shape, withOpacity(tint, 0.12));
        painter.setPen(QPen(withOpacity(tint, 0.3), 1));
        painter.drawPath(shape);
        qreal x = box->left() + chipsPadding;
        Icons::paint(painter, AppIcon::person, QRectF(x, centre.y() - iconSize / 2.0, iconSize, iconSize), tint);
        x += iconSize + Spacing::xxs;
        painter.setPen(theme.textColor());
        // The text runs from after the icon to the right padding; the +1 is needed because
        // `right()` is one pixel short of the box's edge.
        const QRectF text(x, box->top(), box->right() - chipsPadding - x + 1, box->height());
        // Cut with "…" only in a chip narrowed below its name's width (a line narrower than the chip).
        const bool narrowed = box->width() < m_widths.at(index);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         narrowed ? painter.fontMetrics().elidedText(name, Qt::ElideRight, int(text.width())) : name);
        painter.restore();
    }
}
