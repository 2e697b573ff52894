/*
 * Shows one question page at a time and slides between pages. Pages are built lazily through the
 * buildCard callback and kept in m_pages by index, where they stay null until first needed.
 * showPage makes the new page current and remembers the old one in m_leaving. While m_slide runs
 * from 0 to 1, place(progress) positions both pages, and when it finishes the old page is hidden.
 * Sideways wheel deltas add up in m_swipe and emit swiped with a neighbour's index; the pager does
 * not change page on its own.
 */
#include "presentation/features/exams/exam_taking/question_pager.h"

#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace {

// The sideways wheel travel that turns a page (in eighths of a degree).
constexpr int swipeThreshold = 240;

} // namespace

QuestionPager::QuestionPager(int count, std::function<QWidget*(int)> buildCard, QWidget* parent)
    : QWidget(parent), m_buildCard(std::move(buildCard)), m_pages(size_t(qMax(0, count)), nullptr),
      m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("questionPager"));
    m_slide->setDuration(slideMs);
    m_slide->setEasingCurve(QEasingCurve::InOutCubic);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { place(value.toReal()); });
    // At the end of a slide the old page is hidden and the current one is set at offset 0.
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (QScrollArea* old = page(m_leaving))
            old->hide();
        m_leaving = -1;
        place(1);
    });
    // The first page appears at once, without a slide.
    if (count > 0)
        showPage(0, false);
}

QScrollArea* QuestionPager::page(int index) const
{
    // Null both for an index out of range and for a page not yet built.
    return index >= 0 && index < count() ? m_pages[size_t(index)] : nullptr;
}

bool QuestionPager::isSliding() const { return m_slide->state() == QAbstractAnimation::Running; }

QScrollArea* QuestionPager::ensurePage(int index)
{
    if (QScrollArea* built = page(index))
        return built;
    auto* card = m_buildCard(index);
    // The card is capped at maxCardWidth, centred by the row's AlignHCenter, and held at the top
    // by the trailing stretch.
    card->setMaximumWidth(maxCardWidth);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(card, 1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::lg, Spacing::sm, Spacing::lg, Spacing::lg);
    column->addLayout(row);
    column->addStretch(1);
    column->setAlignment(row, Qt::AlignHCenter);

    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("questionPage"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable widget tracks the viewport width, so with the horizontal bar off the page only
    // scrolls vertically.
    area->setWidgetResizable(true);
    area->setWidget(content);
    content->setAutoFillBackground(false);   // setWidget turned it on
    area->viewport()->setAutoFillBackground(false);
    Look::setSurface(area, Surface::clear);
    // Pages are built hidden; showPage shows them.
    area->hide();
    m_pages[size_t(index)] = area;
    return area;
}

void QuestionPager::showPage(int index, bool animated)
{
    // Out-of-range indexes and the current page are ignored.
    if (index < 0 || index >= count() || index == m_current)
        return;
    // A slide still running is cut short and its leaving page hidden, so at most two pages are
    // ever in motion.
    if (QScrollArea* old = page(m_leaving); old && isSliding()) {
        m_slide->stop();
        old->hide();
    }
    ensurePage(index)->show();
    m_leaving = m_current;
    // Moving forward gives +1, so the new page enters from the right.
    m_direction = index > m_current ? 1 : -1;
    m_current = index;
    // No slide when not animated, on the very first page (no previous one) or while the pager is
    // hidden: the new page is simply placed.
    if (!animated || m_leaving < 0 || !isVisible()) {
        if (QScrollArea* old = page(m_leaving))
            old->hide();
        m_leaving = -1;
        place(1);
        return;
    }
    // Placing at 0 before starting keeps the new page fully off to the side on the first frame.
    place(0);
    m_slide->start();
}

void QuestionPager::place(qreal progress)
{
    // The current page sits at x = dir * w * (1 - p) and the old one at -dir * w * p, e.g. w =
    // 1000, dir = 1, p = 0.25 puts them at 750 and -250.
    const int w = width();
    if (QScrollArea* current = page(m_current))
        current->setGeometry(int(m_direction * w * (1 - progress)), 0, w, height());
    if (QScrollArea* old = page(m_leaving))
        old->setGeometry(int(-m_direction * w * progress), 0, w, height());
}

void QuestionPager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize during a slide keeps the slide's progress.
    place(isSliding() ? m_slide->currentValue().toReal() : 1);
}

void QuestionPager::wheelEvent(QWheelEvent* event)
{
    const int dx = event->angleDelta().x();
    if (dx == 0) {
        // Purely vertical wheel input is ignored so it passes on to the parent.
        event->ignore();
        return;
    }
    m_swipe += dx;
    // Travel adds up across events; 240 is two standard 120-unit wheel notches.
    if (qAbs(m_swipe) < swipeThreshold)
        return;
    // Negative travel moves forward, e.g. three deltas of -100 reach -300 and ask for the next
    // page; the sum resets even at the first or last page.
    const int target = m_current + (m_swipe < 0 ? 1 : -1);
    m_swipe = 0;
    if (target >= 0 && target < count())
        Q_EMIT swiped(target);
}
