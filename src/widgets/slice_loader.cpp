#include "widgets/slice_loader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The widgets of `row` that take focus by Tab, in the order they were made.
QList<QWidget*> tabStops(const QWidget* row)
{
    QList<QWidget*> stops;
    for (QWidget* child : row->findChildren<QWidget*>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy())
            stops.append(child);
    }
    return stops;
}

QWidget* lastTabStop(const QWidget* row)
{
    const QList<QWidget*> stops = tabStops(row);
    return stops.isEmpty() ? nullptr : stops.constLast();
}

} // namespace

SliceLoader::SliceLoader(QVBoxLayout* column, int count, Builder build, int rowsPerSlice, int distance)
    : QObject(column->parentWidget()), m_column(column), m_host(column->parentWidget()), m_count(qMax(0, count)),
      m_build(std::move(build)), m_perSlice(qMax(1, rowsPerSlice)), m_distance(distance), m_insertAt(column->count())
{
    Q_ASSERT(m_host);   // the column is laid out on a widget already
    m_host->installEventFilter(this);
    buildNext();
    // A list made again on a page on show (after an edit) gets no Show of its
    // own: its page is looked for now.
    if (m_host->isVisible()) {
        QShowEvent shown;
        eventFilter(m_host, &shown);
    }
}

void SliceLoader::buildAtLeast(int rows)
{
    const int end = qMin(m_count, rows);
    if (builtRows() >= end)
        return;
    // Right after the last row: what follows the list in the column stays after it.
    int at = m_rows.isEmpty() ? m_insertAt : m_column->indexOf(m_rows.constLast()) + 1;
    // Rows made after what follows the list come after it in the focus chain
    // too: they are put back after the row before them.
    QWidget* previous = nullptr;
    for (qsizetype i = m_rows.size() - 1; i >= 0 && !previous; --i)
        previous = lastTabStop(m_rows.at(i));
    while (builtRows() < end) {
        QWidget* row = m_build(builtRows());
        m_column->insertWidget(at++, row);
        m_rows.append(row);
        if (!previous)
            continue;
        for (QWidget* stop : tabStops(row)) {
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

void SliceLoader::buildNext() { buildAtLeast(builtRows() + m_perSlice); }

int SliceLoader::builtRowsOf(const QObject* host, const QString& name)
{
    const auto* loader = host ? host->findChild<SliceLoader*>(name) : nullptr;
    return loader ? loader->builtRows() : 0;
}

bool SliceLoader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Show && builtRows() < m_count) {
        if (!m_page) {
            // The page the list scrolls in, found once the list is placed on it.
            for (QWidget* above = m_host->parentWidget(); above; above = above->parentWidget()) {
                if (auto* page = qobject_cast<QScrollArea*>(above)) {
                    m_page = page;
                    connect(page->verticalScrollBar(), &QScrollBar::valueChanged, this, &SliceLoader::scheduleCheck);
                    connect(page->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SliceLoader::scheduleCheck);
                    m_viewport = page->viewport();
                    page->viewport()->installEventFilter(this);
                    break;
                }
            }
        }
        scheduleCheck();
    } else if (event->type() == QEvent::Resize && m_viewport && watched == m_viewport) {
        scheduleCheck();
    }
    return false;
}

void SliceLoader::scheduleCheck()
{
    if (m_checkPending || builtRows() >= m_count)
        return;
    m_checkPending = true;
    // Once the event at hand is handled: a row of the list may be its sender.
    QTimer::singleShot(0, this, &SliceLoader::check);
}

void SliceLoader::check()
{
    m_checkPending = false;
    if (!m_page || !m_host->isVisible())
        return;
    // The rows' places are read once the layouts waiting to run have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (builtRows() < m_count && endIsNear()) {
        buildNext();
        // Again once the new rows are shown and laid out: a view taller than a slice takes more.
        scheduleCheck();
    }
}

bool SliceLoader::endIsNear() const
{
    if (m_rows.isEmpty())
        return true;
    const QWidget* last = m_rows.constLast();
    // A row not shown yet has no place: the check that follows its showing decides.
    if (!last->isVisible() || !m_page->widget() || !m_page->widget()->isAncestorOf(last))
        return false;
    const QWidget* viewport = m_page->viewport();
    const int bottom = last->mapTo(viewport, QPoint(0, last->height())).y();
    return bottom < viewport->height() + m_distance;
}
