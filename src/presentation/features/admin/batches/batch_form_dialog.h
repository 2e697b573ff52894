#pragma once

#include "presentation/features/admin/batches/batch_form.h"

#include <QDialog>

class CardListView;
class DropdownField;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TextField;

// "Create New Batch" and "Edit Batch Details" over a BatchForm: name and
// course (create only), category, lead tutor, mentors, class days, start
// date, class times and class link. "Create" or "Save" checks the text
// fields, then the form; what is missing shows in the message bar and the
// dialog stays open; a complete form is handed on with `submitted` and the
// dialog closes at once.
class BatchFormDialog : public QDialog {
    Q_OBJECT

public:
    BatchFormDialog(BatchForm form, const QList<CourseRecord>& courses, const QList<BatchCategoryRecord>& categories,
                    const QList<UserRecord>& tutors, const QList<UserRecord>& mentors, QWidget* context);

    const BatchForm& form() const { return m_form; }
    TextField* nameField() const { return m_name; }
    TextField* linkField() const { return m_link; }
    // The mentors' checklist.
    CardListView* mentorList() const { return m_mentors; }
    void setStartDate(const QDateTime& moment);
    void setTimes(QTime start, QTime end);
    void submit();

Q_SIGNALS:
    void submitted(const BatchForm& form);

private:
    // The sections of the form, each added to `column` in its order.
    void addChoices(QVBoxLayout* column, const QList<CourseRecord>& courses,
                    const QList<BatchCategoryRecord>& categories, const QList<UserRecord>& tutors);
    void addMentors(QVBoxLayout* column, const QList<UserRecord>& mentors);
    void addDays(QVBoxLayout* column);
    void addStartDate(QVBoxLayout* column);
    void addClassTimes(QVBoxLayout* column);
    void showDate();
    void showTimes();

    BatchForm m_form;
    QWidget* m_context;
    TextField* m_name = nullptr;
    TextField* m_link;
    QLabel* m_date;
    QPushButton* m_start;
    QPushButton* m_end;
    CardListView* m_mentors;
};
