/*
 * Fills a column with the home's spinner, its empty box or the batch cards, building the cards in
 * stages. setBatches clears the column and keeps the batches in m_pending; addCards builds the
 * first firstCards cards at once and schedules the rest on later turns of the event loop,
 * laterCards at a time.
 */
#include "presentation/features/dashboard/staff/staff_batch_list.h"

#include "widgets/layout_items.h"
#include "widgets/spinner.h"
#include "widgets/theme/metrics.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// The cards built at each later turn of the event loop.
constexpr int laterCards = 4;

} // namespace

StaffBatchList::StaffBatchList(Parts parts, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts)), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("batchList"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(Spacing::lg);
}

void StaffBatchList::setBatches(const std::optional<QList<BatchRecord>>& batches)
{
    LayoutItems::clear(m_column);
    m_cards.clear();
    m_pending.clear();
    if (!batches) {
        auto* spinner = new Spinner(32);
        spinner->setObjectName(QStringLiteral("batchesSpinner"));
        spinner->setColor(m_parts.spinnerColor);
        m_column->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (batches->isEmpty()) {
        QWidget* box = m_parts.makeEmptyBox();
        box->setObjectName(QStringLiteral("noBatches"));
        m_column->addWidget(box);
        return;
    }
    m_pending = *batches;
    addCards(firstCards);
}

void StaffBatchList::addCards(int count)
{
    // Example: 10 batches give 3 cards now, 7 after the next turn and all 10 after the one after.
    for (; count > 0 && m_cards.size() < m_pending.size(); --count) {
        const int i = int(m_cards.size());
        QWidget* card = m_parts.makeCard(m_pending.at(i), i);
        m_column->addWidget(card);
        m_cards.append(card);
    }
    // The cards below the first screenful follow a few at a time, after the first frame.
    if (m_cards.size() < m_pending.size())
        QTimer::singleShot(0, this, [this, shown = m_cards.size()] {
            // Builds more only if the count is still the one recorded when the timer was set; a
            // changed count means another build already ran, and this timer drops out.
            if (m_cards.size() == shown)
                addCards(laterCards);
        });
}
