#pragma once

#include "domain/records/batch_record.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// The batches of a staff home, one card each in a column: a centred spinner
// in the home's colour while the profile has not arrived, the home's own box
// when it lists no batches, and otherwise the cards, the first screenful
// before the first frame and the rest a few at each turn of the event loop.
class StaffBatchList : public QWidget {
    Q_OBJECT

public:
    struct Parts {
        QColor spinnerColor;
        // The box shown when there are no batches.
        std::function<QWidget*()> makeEmptyBox;
        // The card of the `index`th batch, which the home connects and animates.
        std::function<QWidget*(const BatchRecord& batch, int index)> makeCard;
    };

    // The cards built before the first frame.
    static constexpr int firstCards = 3;

    explicit StaffBatchList(Parts parts, QWidget* parent = nullptr);

    // Shows `batches`: none while the profile is absent.
    void setBatches(const std::optional<QList<BatchRecord>>& batches);
    // The cards built so far, as the home made them.
    template <class Card>
    QList<Card*> cards() const
    {
        QList<Card*> cards;
        cards.reserve(m_cards.size());
        for (QWidget* card : m_cards)
            cards.append(static_cast<Card*>(card));
        return cards;
    }

private:
    // Builds up to `count` more cards of the batches shown.
    void addCards(int count);

    Parts m_parts;
    QVBoxLayout* m_column;
    QList<QWidget*> m_cards;
    QList<BatchRecord> m_pending;   // the batches shown, whose cards are built in turn
};
