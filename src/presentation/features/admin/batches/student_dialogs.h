#pragma once

#include "domain/records/batch_record.h"

#include <QDialog>

class QCheckBox;
class TextField;

// "Enroll in BATCH": the students in no batch, a search by name, a check
// box a student; "Add" with nothing ticked does nothing, otherwise it hands
// on the ticked ids in the order ticked (hidden ones included) and closes.
class EnrolStudentsDialog : public QDialog {
    Q_OBJECT

public:
    EnrolStudentsDialog(const QString& batchName, const QList<UserRecord>& candidates, QWidget* parent = nullptr);

    TextField* searchField() const { return m_search; }
    const QStringList& chosen() const { return m_chosen; }
    // The rows, one a candidate, in the candidates' order; hidden while the search leaves them out.
    const QList<QCheckBox*>& rows() const { return m_rows; }
    void submit();

Q_SIGNALS:
    void submitted(const QStringList& studentIds);

private:
    void filter(const QString& text);

    TextField* m_search;
    QList<UserRecord> m_candidates;
    QList<QCheckBox*> m_rows;
    QStringList m_chosen;
};

// "Move STUDENT": every other batch as a card (name, course and category);
// a click on one hands on its identifier and closes the dialog.
class MoveStudentDialog : public QDialog {
    Q_OBJECT

public:
    MoveStudentDialog(const QString& studentName, const QList<BatchRecord>& targets, QWidget* parent = nullptr);

    // The line under a target's name: course " • " category, "Unknown Course" and "General" when absent.
    static QString targetLine(const BatchRecord& batch);
    void choose(const QString& batchId);

Q_SIGNALS:
    void chosen(const QString& batchId);
};
