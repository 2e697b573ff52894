/*
 * Lays out a column of chapter cards, and inside an open card a column of topic rows, building
 * widgets only near the scroll area's view. Both classes keep slots (what is drawn, a measured
 * height or -1, a widget or null) and m_tops, the running tops with the end appended. place() is
 * the one path that measures, builds, drops and positions widgets, and it runs on resize, move,
 * show, viewport resize and scroll bar changes. Heights hold for one width, and a new width drops
 * them all. When measuring moves things above the top of the view, the scroll bar moves with them
 * so the content seen stays put.
 */
#include "presentation/features/admin/courses/syllabus_chapter_column.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// How far beyond the view cards are built ahead, and how far they are kept.
constexpr int aheadPx = 200;
// Counted in view heights: with a view 600 px tall, built cards within 1200 px above or below it
// are kept, while new ones are built only within aheadPx, so a card built on the way in survives
// small scrolls back.
constexpr int keptViews = 2;

} // namespace

// m_tops starts as {0} so that m_tops.last() is valid (an empty column's end) before the first
// layout; the fixed vertical policy makes the layout give exactly sizeHint's height, which is the
// laid-out end.
SyllabusChapterColumn::SyllabusChapterColumn(Build build, int spacing, QWidget* parent)
    : QWidget(parent), m_build(std::move(build)), m_spacing(spacing), m_tops{0}
{
    setObjectName(QStringLiteral("chapterColumn"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SyllabusChapterColumn::followScrollArea(QScrollArea* scroll)
{
    // Scrolling and viewport resizes both change which chapters are in view, so both re-run
    // place(). A null scroll only clears m_scroll, after which the whole column counts as visible.
    m_scroll = scroll;
    if (!scroll)
        return;
    m_viewport = scroll->viewport();
    scroll->viewport()->installEventFilter(this);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
}

bool SyllabusChapterColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_viewport && watched == m_viewport)
        place();
    return QWidget::eventFilter(watched, event);
}

// A slot inherits the old card and its measured height only when the chapter at the same index is
// drawn from an equal Chapter (same revision and open topics); the old slot's card is nulled so
// the sweep below does not discard the card just moved. Example: old [A,B,C] and new [A,B',C] keep
// cards 0 and 2 and discard B's; a chapter inserted at the front shifts every index and rebuilds
// all.
void SyllabusChapterColumn::setChapters(const QList<Chapter>& chapters)
{
    QList<Slot> slots;
    slots.reserve(chapters.size());
    for (qsizetype c = 0; c < chapters.size(); ++c) {
        Slot slot{chapters[c]};
        if (c < m_slots.size() && m_slots[c].drawn == chapters[c]) {
            slot = m_slots[c];
            m_slots[c].card = nullptr;
        }
        slots.append(slot);
    }
    for (Slot& gone : m_slots) {
        if (gone.card)
            discard(gone.card);
    }
    m_slots = std::move(slots);
    place();
    updateGeometry();
}

QWidget* SyllabusChapterColumn::cardAt(int chapter) const
{
    // Null for an index out of range, and for a chapter whose card is not built or was dropped.
    return chapter >= 0 && chapter < m_slots.size() ? m_slots[chapter].card : nullptr;
}

int SyllabusChapterColumn::chapterTop(int chapter) const
{
    return chapter >= 0 && chapter < m_tops.size() ? m_tops[chapter] : 0;
}

int SyllabusChapterColumn::builtCount() const
{
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& slot) { return slot.card; }));
}

QSize SyllabusChapterColumn::sizeHint() const
{
    return minimumSizeHint();
}

QSize SyllabusChapterColumn::minimumSizeHint() const
{
    // m_tops.last() includes one spacing after the last card, which is taken off. Example: cards
    // of 100 and 150 px with spacing 8 give tops {0,108,266} and a height of 258; no chapters give
    // 0.
    const int end = m_tops.isEmpty() ? 0 : m_tops.last();
    return {0, m_slots.isEmpty() ? 0 : qMax(0, end - m_spacing)};
}

void SyllabusChapterColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// Moving within the page changes where the viewport falls on the column, and so which chapters are
// in view.
void SyllabusChapterColumn::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    place();
}

void SyllabusChapterColumn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    place();
}

void SyllabusChapterColumn::discard(QWidget* card)
{
    card->hide();
    card->deleteLater();
}

int SyllabusChapterColumn::measure(QWidget* card) const
{
    // Measured at m_width, the width place() last saw: a height-for-width card gets its height for
    // that width, any other its size hint's height, then bounded by its minimum and maximum
    // heights.
    const int height = card->hasHeightForWidth() ? card->heightForWidth(m_width) : card->sizeHint().height();
    return qBound(card->minimumHeight(), height, card->maximumHeight());
}

int SyllabusChapterColumn::closedHeight()
{
    if (m_closedHeight < 0) {
        // The probe (chapter -1, no open topics) is parented to the column so it is measured under
        // the same style as real cards, kept hidden, and deleted at once; its height is cached
        // until the width changes.
        QWidget* probe = m_build(-1, std::nullopt);
        probe->setParent(this);
        probe->hide();
        m_closedHeight = measure(probe);
        delete probe;
    }
    return m_closedHeight;
}

int SyllabusChapterColumn::heightOf(const Slot& slot) const
{
    return slot.height >= 0 ? slot.height : m_closedHeight;
}

void SyllabusChapterColumn::layOutTops()
{
    // Each top is the sum of the heights and spacings above it, an unbuilt chapter counting the
    // closed height. Example: heights 100, unknown (closed 60) and 80 with spacing 8 give tops
    // {0,108,176,264}.
    m_tops.resize(m_slots.size() + 1);
    int top = 0;
    for (qsizetype c = 0; c < m_slots.size(); ++c) {
        m_tops[c] = top;
        top += heightOf(m_slots[c]) + m_spacing;
    }
    m_tops[m_slots.size()] = top;
}

QRect SyllabusChapterColumn::visibleArea() const
{
    // The viewport's origin mapped into column coordinates: a column placed 300 px below the page
    // top, with the page unscrolled, gets a view starting at y -300. When the column is not inside
    // the viewport, the whole column counts as in view.
    if (m_scroll && m_scroll->viewport()->isAncestorOf(this)) {
        const QWidget* viewport = m_scroll->viewport();
        return QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    }
    return rect();
}

void SyllabusChapterColumn::place()
{
    // m_placing stops re-entry from resizes and scroll changes that this call itself causes; a
    // width of 0 or less gives nothing to measure against.
    if (m_placing || width() <= 0)
        return;
    m_placing = true;
    const int oldEnd = m_tops.isEmpty() ? 0 : m_tops.last();
    // Heights measured at another width no longer hold, and neither does the closed-card estimate.
    if (width() != m_width) {
        m_width = width();
        m_closedHeight = -1;
        for (Slot& slot : m_slots)
            slot.height = -1;
    }
    // Built cards whose height was cleared (by a width change or cardChanged) are measured again
    // before the tops are laid out.
    for (Slot& slot : m_slots) {
        if (slot.card && slot.height < 0)
            slot.height = measure(slot.card);
    }
    // heightOf needs the closed height for every unbuilt chapter; no probe is built for an empty
    // column.
    if (!m_slots.isEmpty())
        closedHeight();
    layOutTops();
    // Searches the tops without the end entry, so the result stays in 0..size-1: with tops
    // {0,108,176,264}, y 120 gives 1, y -50 gives 0 and y 500 gives 2.
    const auto chapterAt = [this](int y) {
        // The chapter whose card (or the gap after it) holds `y`.
        const auto after = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
        return int(qMax<qsizetype>(0, after - m_tops.begin() - 1));
    };
    QRect view = visibleArea();
    // The chapter at the top of the view stays where it is seen while cards
    // above it take their measured heights.
    const int anchor = m_slots.isEmpty() ? -1 : chapterAt(view.top());
    const int anchorTop = anchor < 0 ? 0 : m_tops[anchor];
    int first = 0, last = -1;
    // Measuring real cards moves the tops, which can bring other chapters into range, so up to
    // four passes rebuild the range; a pass whose new measures all equal the closed estimate moved
    // nothing and ends the loop.
    for (int pass = 0; pass < 4 && !m_slots.isEmpty(); ++pass) {
        first = chapterAt(view.top() - aheadPx);
        last = chapterAt(view.bottom() + aheadPx);
        bool measured = false;
        for (int c = first; c <= last; ++c) {
            Slot& slot = m_slots[c];
            if (!slot.card) {
                // Each card is built from the open topics its chapter is drawn with, and parented
                // to the column.
                slot.card = m_build(c, slot.drawn.openTopics);
                slot.card->setParent(this);
            }
            if (slot.height < 0) {
                slot.height = measure(slot.card);
                measured = measured || slot.height != m_closedHeight;
            }
        }
        if (!measured)
            break;
        layOutTops();
        // Only while the view has scrolled past the column's top; when the column's top is in
        // view, growth above the anchor needs no compensation.
        if (anchor >= 0 && m_tops[anchor] != anchorTop && m_scroll && view.top() > 0) {
            // Keep the anchor in view: the page scrolls by what was added above it.
            const int shift = m_tops[anchor] - anchorTop;
            // The range is settled first because the scroll bar clamps setValue to its current
            // maximum, which does not yet hold the added height.
            settleScrollRange();
            m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->value() + shift);
            // Scrolling moved the view, so the next pass and the kept range are taken from the new
            // position.
            view = visibleArea();
        }
    }
    // Cards far out of view go, but for one holding the focus (hiding it
    // would hand the focus on, and the page would scroll to where it lands);
    // the others take their places.
    const QWidget* focused = QApplication::focusWidget();
    const int keepFirst = chapterAt(view.top() - keptViews * view.height());
    const int keepLast = chapterAt(view.bottom() + keptViews * view.height());
    for (qsizetype c = 0; c < m_slots.size(); ++c) {
        Slot& slot = m_slots[c];
        if (!slot.card)
            continue;
        // A card holding the focus widget stays built and is placed like the others, even outside
        // the kept range.
        if ((c < keepFirst || c > keepLast) && !slot.card->isAncestorOf(focused)) {
            discard(slot.card);
            slot.card = nullptr;
            continue;
        }
        // Cards are positioned only here, after all measuring, so each is placed once at its final
        // top.
        slot.card->setGeometry(0, m_tops[c], m_width, slot.height >= 0 ? slot.height : m_closedHeight);
        slot.card->show();
    }
    m_placing = false;
    // Only a change of the end asks the parent's layout for a new size.
    if (m_tops.last() != oldEnd)
        updateGeometry();
    // A cardChanged call made during this placement was only recorded; now that m_placing is
    // clear, place() runs once more to measure that card.
    if (m_placeAgain) {
        m_placeAgain = false;
        place();
    }
}

void SyllabusChapterColumn::settleScrollRange()
{
    // Layouts are activated from the column's parent upward, stopping at the scroll area's page
    // widget, so the page's size holds the column's now; the LayoutRequest, sent synchronously,
    // then has the scroll area update its widget and scroll bar range before this returns.
    updateGeometry();
    if (!m_scroll)
        return;
    for (QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
        if (holder->layout())
            holder->layout()->activate();
        if (holder == m_scroll->widget())
            break;
    }
    QEvent request(QEvent::LayoutRequest);
    QApplication::sendEvent(m_scroll, &request);
}

void SyllabusChapterColumn::cardChanged(QWidget* card)
{
    // A card found in no slot (already dropped, or not built here) is ignored.
    const auto slot = std::find_if(m_slots.begin(), m_slots.end(), [card](const Slot& each) { return each.card == card; });
    if (slot == m_slots.end())
        return;
    slot->height = -1;
    // During place() the change is only recorded, since m_placing would block a nested run anyway.
    if (m_placing) {
        m_placeAgain = true;
        return;
    }
    const int oldEnd = m_tops.isEmpty() ? 0 : m_tops.last();
    place();
    // The scroll range is settled only when the column's end moved.
    if (m_tops.last() != oldEnd)
        settleScrollRange();
}

// The open rows of a chapter.

SyllabusTopicRows::SyllabusTopicRows(QList<Row> rows, Build build, int spacing, QScrollArea* scroll, std::function<void()> changed,
                                     QWidget* parent)
    : QWidget(parent), m_build(std::move(build)), m_spacing(spacing), m_scroll(scroll), m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("topicRows"));
    // Its height is its height for the width (a fixed one could be held to
    // what it answered before it knew its width).
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Every row starts unbuilt with no measured height.
    m_slots.reserve(rows.size());
    for (const Row& row : rows)
        m_slots.append(Slot{row});
    // Without a scroll area place() never builds rows, and heights then come from the per-kind
    // estimates alone.
    if (scroll) {
        m_viewport = scroll->viewport();
        scroll->viewport()->installEventFilter(this);
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    }
}

int SyllabusTopicRows::builtCount() const
{
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& slot) { return slot.widget; }));
}

int SyllabusTopicRows::measure(QWidget* widget, int width)
{
    // As the card's column would give it: its height for the width, held to its limits.
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return qBound(widget->minimumHeight(), height, widget->maximumHeight());
}

void SyllabusTopicRows::useWidth(int width)
{
    // A width of 0 or less, or the one already in use, changes nothing. On a new width every
    // estimate is dropped and each built row is measured again at once, and layOutTops makes the
    // estimates that unbuilt rows now lack.
    if (width == m_width || width <= 0)
        return;
    m_width = width;
    std::fill(std::begin(m_estimates), std::end(m_estimates), -1);
    for (Slot& slot : m_slots)
        slot.height = slot.widget ? measure(slot.widget, width) : -1;
    layOutTops();
}

int SyllabusTopicRows::estimate(Kind kind)
{
    // The probe row carries only its kind (topic and sub-topic -1), is measured at m_width and
    // deleted; one estimate is cached per kind.
    int& known = m_estimates[int(kind)];
    if (known < 0) {
        QWidget* probe = m_build(Row{kind});
        probe->setParent(this);
        probe->hide();
        known = measure(probe, m_width);
        delete probe;
    }
    return known;
}

int SyllabusTopicRows::heightOf(const Slot& slot) const
{
    return slot.height >= 0 ? slot.height : m_estimates[int(slot.row.kind)];
}

void SyllabusTopicRows::layOutTops()
{
    // Estimates are made only for kinds that some unmeasured row needs.
    for (const Slot& slot : m_slots) {
        if (slot.height < 0 && m_estimates[int(slot.row.kind)] < 0)
            estimate(slot.row.kind);
    }
    m_tops.resize(m_slots.size() + 1);
    // Summed in 64 bits and clamped to QWIDGETSIZE_MAX / 2, so a very long chapter cannot overflow
    // int: 100,000 rows of 100 px would reach 10,000,000, and every top past 8,388,607 is held
    // there.
    qint64 top = 0;
    for (qsizetype r = 0; r < m_slots.size(); ++r) {
        // A page never grows past what a widget can be: rows beyond it are not reached.
        m_tops[r] = int(qMin<qint64>(top, QWIDGETSIZE_MAX / 2));
        top += heightOf(m_slots[r]) + m_spacing;
    }
    m_tops[m_slots.size()] = int(qMin<qint64>(top, QWIDGETSIZE_MAX / 2));
}

int SyllabusTopicRows::heightForWidth(int width) const
{
    // Const only in its signature: asking for a width adopts it, dropping measures taken at
    // another, and lays out the tops if none exist yet. The result drops the trailing spacing, as
    // in SyllabusChapterColumn.
    auto* self = const_cast<SyllabusTopicRows*>(this);
    self->useWidth(width);
    if (m_tops.size() != m_slots.size() + 1)
        self->layOutTops();
    return m_slots.isEmpty() ? 0 : qMax(0, m_tops.last() - m_spacing);
}

QSize SyllabusTopicRows::sizeHint() const
{
    // Before any width is known the hint is 0 high; the layout learns the real height through
    // heightForWidth.
    return {0, m_width > 0 ? heightForWidth(m_width) : 0};
}

QSize SyllabusTopicRows::minimumSizeHint() const
{
    return sizeHint();
}

void SyllabusTopicRows::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void SyllabusTopicRows::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The card moves within the page as the chapters above it are measured.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    place();
}

bool SyllabusTopicRows::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Resize && m_viewport && watched == m_viewport)
        || (watched == parentWidget() && event->type() == QEvent::Move))
        place();
    return QWidget::eventFilter(watched, event);
}

void SyllabusTopicRows::place()
{
    // Rows are built only while this widget sits inside the scroll area's viewport; otherwise
    // there is no view to build for.
    if (m_placing || width() <= 0 || !m_scroll || !m_scroll->viewport()->isAncestorOf(this))
        return;
    m_placing = true;
    // The width from the last resize is adopted first; a change drops earlier measures.
    useWidth(width());
    if (m_tops.size() != m_slots.size() + 1)
        layOutTops();
    // The card is told when the rows' height changed (at most once for each height).
    int toldEnd = m_tops.last();
    // toldEnd starts at the end as it stands before any measuring here, so only heights changed by
    // this call's measuring are reported.
    const auto tell = [this, &toldEnd] {
        if (m_tops.last() == toldEnd)
            return;
        toldEnd = m_tops.last();
        updateGeometry();
        if (m_changed)
            m_changed();
    };
    const QWidget* viewport = m_scroll->viewport();
    // The view in row coordinates, as in SyllabusChapterColumn::visibleArea; its top is negative
    // while the rows begin below the viewport's top.
    QRect view(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    const auto rowAt = [this](int y) {
        const auto after = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
        return int(qMax<qsizetype>(0, after - m_tops.begin() - 1));
    };
    // True when there are rows and the band from top to bottom overlaps 0..end: with an end of
    // 500, a view of -900..-100 reaches none, so no anchor is taken and no pass runs.
    const auto reaches = [this](int top, int bottom) { return !m_slots.isEmpty() && bottom >= 0 && top < m_tops.last(); };
    // The anchor is the row at the view's top, or row 0 when the rows begin below it.
    const int anchor = reaches(view.top(), view.bottom()) ? rowAt(qMax(0, view.top())) : -1;
    const int anchorTop = anchor < 0 ? 0 : m_tops[anchor];
    for (int pass = 0; pass < 4 && reaches(view.top() - aheadPx, view.bottom() + aheadPx); ++pass) {
        const int first = rowAt(view.top() - aheadPx);
        const int last = rowAt(view.bottom() + aheadPx);
        bool measured = false;
        for (int r = first; r <= last; ++r) {
            Slot& slot = m_slots[r];
            if (!slot.widget) {
                slot.widget = m_build(slot.row);
                slot.widget->setParent(this);
            }
            if (slot.height < 0) {
                slot.height = measure(slot.widget, m_width);
                measured = measured || slot.height != m_estimates[int(slot.row.kind)];
            }
        }
        if (!measured)
            break;
        layOutTops();
        tell();
        // Here no scroll range is settled first; the bar's value is set directly by how far the
        // anchor row's top moved from where it was before measuring.
        if (anchor >= 0 && m_tops[anchor] != anchorTop && view.top() > 0) {
            // Keep the anchor in view: the page scrolls by what was added above it.
            QScrollBar* bar = m_scroll->verticalScrollBar();
            bar->setValue(bar->value() + m_tops[anchor] - anchorTop);
        }
        // The card and the scroll position may both have moved, so the view is mapped again for
        // the next pass and for the kept range.
        view = QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    }
    // Rows far out of view go, but for one holding the focus; the others take their places.
    const QWidget* focused = QApplication::focusWidget();
    // When the kept band misses the rows entirely, keepFirst 0 and keepLast -1 put every row
    // outside it, so all rows but a focused one are dropped.
    const bool near = reaches(view.top() - keptViews * view.height(), view.bottom() + keptViews * view.height());
    const int keepFirst = near ? rowAt(view.top() - keptViews * view.height()) : 0;
    const int keepLast = near ? rowAt(view.bottom() + keptViews * view.height()) : -1;
    for (qsizetype r = 0; r < m_slots.size(); ++r) {
        Slot& slot = m_slots[r];
        if (!slot.widget)
            continue;
        // Both the focused widget itself and a row containing it are spared.
        if ((r < keepFirst || r > keepLast) && !slot.widget->isAncestorOf(focused) && slot.widget != focused) {
            slot.widget->hide();
            slot.widget->deleteLater();
            slot.widget = nullptr;
            continue;
        }
        slot.widget->setGeometry(0, m_tops[r], m_width, heightOf(slot));
        slot.widget->show();
    }
    m_placing = false;
    tell();
}
