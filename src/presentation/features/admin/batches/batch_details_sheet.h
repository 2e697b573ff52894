#pragma once

#include "domain/records/batch_record.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>
#include <QWidget>

#include <functional>

// A batch's enrolled students, as rows of a CardListView: each student's
// record with its name and address cut to a line.
class EnrolledStudentListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit EnrolledStudentListModel(const QList<UserRecord>& students, QObject* parent = nullptr);

    const UserRecord& studentAt(int row) const { return m_students.at(row).record; }
    QString nameAt(int row) const { return m_students.at(row).name; }
    QString emailAt(int row) const { return m_students.at(row).email; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Student {
        UserRecord record;
        QString name;
        QString email;
    };
    QList<Student> m_students;
};

// A student's row in the sheet: a person avatar, the name in bold above the
// address, and the buttons "Change Batch" and "Remove from Batch" (their
// names show as tooltips).
class EnrolledStudentDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { changeBatch = 1, removeStudent = 2 };

    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 56;

    QRect cardRect(const QRect& row) const override { return row.adjusted(0, 2, 0, -2); }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index) override;
};

// The content of a batch's bottom sheet, as the batch was when it opened:
// name, category chip, course, schedule, lead tutor, mentors, and the
// enrolled students, each with "Change Batch" and "Remove from Batch".
// "Add Student" and the student buttons run the callbacks given.
class BatchDetailsSheet : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> addStudents;
        std::function<void(const UserRecord& student)> changeBatch;
        std::function<void(const UserRecord& student)> removeStudent;
    };

    BatchDetailsSheet(const BatchRecord& batch, Actions actions, QWidget* parent = nullptr);

    // The texts of the facts as shown, top to bottom (for a reader of the sheet).
    QStringList facts() const;

private:
    QStringList m_facts;
    CardListView* m_students = nullptr;
};
