#pragma once

#include "domain/records/batch_record.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>
#include <QDialog>

class PeopleChecklistModel;
class TextField;

// "Enroll in BATCH": the students in no batch, a search by name, and a list
// with a tick box a student (a CardListView over PeopleChecklistModel, so
// thousands of candidates open and filter as fast as ten); "Add" with
// nothing ticked does nothing, otherwise it hands on the ticked ids in the
// order ticked (hidden ones included) and closes.
class EnrolStudentsDialog : public QDialog {
    Q_OBJECT

public:
    EnrolStudentsDialog(const QString& batchName, const QList<UserRecord>& candidates, QWidget* parent = nullptr);
    // Over candidates read already (PeopleChecklistModel::personOf).
    EnrolStudentsDialog(const QString& batchName, PeopleChecklistModel* candidates, QWidget* parent = nullptr);

    TextField* searchField() const { return m_search; }
    CardListView* list() const { return m_list; }
    PeopleChecklistModel* candidates() const { return m_candidates; }
    const QStringList& chosen() const;
    void submit();

Q_SIGNALS:
    void submitted(const QStringList& studentIds);

private:
    TextField* m_search;
    PeopleChecklistModel* m_candidates;
    CardListView* m_list;
};

// The batches a student may move to, as rows of a CardListView: each
// batch's identifier, its name and the line under it, cut to a line.
class MoveTargetListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit MoveTargetListModel(const QList<BatchRecord>& targets, QObject* parent = nullptr);

    QString idAt(int row) const { return m_targets.at(row).id; }
    QString nameAt(int row) const { return m_targets.at(row).name; }
    QString lineAt(int row) const { return m_targets.at(row).line; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Target {
        QString id;
        QString name;
        QString line;
    };
    QList<Target> m_targets;
};

// A target's card: its name, course " • " category below it, and a chevron.
class MoveTargetDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 76;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// "Move STUDENT": every other batch as a card (name, course and category);
// a click on one hands on its identifier and closes the dialog.
class MoveStudentDialog : public QDialog {
    Q_OBJECT

public:
    MoveStudentDialog(const QString& studentName, const QList<BatchRecord>& targets, QWidget* parent = nullptr);

    CardListView* list() const { return m_list; }
    // The line under a target's name: course " • " category, "Unknown Course" and "General" when absent.
    static QString targetLine(const BatchRecord& batch);
    void choose(const QString& batchId);

Q_SIGNALS:
    void chosen(const QString& batchId);

private:
    MoveTargetListModel* m_targets;
    CardListView* m_list;
};
