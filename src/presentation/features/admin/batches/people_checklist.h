#pragma once

#include "domain/records/user_record.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>
#include <QSet>

// People to tick, as rows of a CardListView (the students an enrolment
// offers, the mentors of a batch): each with its name and address cut to a
// line, the rows a search by name leaves, and the ticked identifiers in the
// order ticked. A ticked person stays ticked while the search hides them,
// and identifiers ticked from the start that no row has stay among the
// chosen. The texts are read once, before the model is made (`personOf`,
// which may run on any thread, so a list of 100,000 is read where the
// window does not wait); a search looks only at lower-cased names kept
// beside them, and one that extends the last looks only at the rows that one
// left.
class PeopleChecklistModel : public QAbstractListModel {
    Q_OBJECT

public:
    // One person as a row shows and searches them.
    struct Person {
        QString id;
        QString name;    // cut to a line
        QString email;   // cut to a line
        QString key;     // the name in lower case
    };
    // The person as a row: their texts are the server's, a line each.
    static Person personOf(const UserRecord& user);

    explicit PeopleChecklistModel(QList<Person> people, const QStringList& ticked = {}, QObject* parent = nullptr);
    explicit PeopleChecklistModel(const QList<UserRecord>& people, const QStringList& ticked = {}, QObject* parent = nullptr);

    // Shows the people whose name, lower-cased, holds `text` lower-cased.
    void setQuery(const QString& text);
    const QString& query() const { return m_query; }

    int candidateCount() const { return int(m_candidates.size()); }
    // The ticked identifiers, in the order ticked.
    const QStringList& chosen() const { return m_chosen; }
    bool isTicked(int row) const;
    void toggle(int row);

    QString idAt(int row) const { return candidateAt(row).id; }
    QString nameAt(int row) const { return candidateAt(row).name; }
    QString emailAt(int row) const { return candidateAt(row).email; }

    // Whether any row has an address to show under its name.
    bool hasEmails() const { return m_hasEmails; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    // The row's person was ticked or unticked.
    void toggled(const QString& id);

private:
    const Person& candidateAt(int row) const { return m_candidates.at(m_shown.at(row)); }

    QList<Person> m_candidates;
    QList<int> m_shown;   // the rows shown: indices into m_candidates
    QString m_query;
    QStringList m_chosen;
    QSet<QString> m_ticked;
    bool m_hasEmails = false;
};

// A row of a checklist of people: a tick box, the name and below it the
// address, each on one line (the name alone, in a lower row, where no one
// has an address). Rows are all one height.
class PeopleChecklistDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 56;
    static constexpr int nameOnlyRowHeight = 44;

    // The height of every row of `model`.
    static int rowHeightOf(const PeopleChecklistModel& model) { return model.hasEmails() ? rowHeight : nameOnlyRowHeight; }

    QRect cardRect(const QRect& row) const override { return row.adjusted(0, 2, -4, -2); }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
