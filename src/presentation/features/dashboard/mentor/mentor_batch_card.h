#pragma once

#include "domain/records/batch_record.h"

#include <QWidget>

// The card of one of the mentor's batches, edged and shadowed in emerald: the
// name and class time, "Course: " and the course, the class days, every
// student ("Students Enrolled (N)", or "No students in this batch"), and five
// filled buttons in a row that scrolls sideways. It reports the button pressed.
class MentorBatchCard : public QWidget {
    Q_OBJECT

public:
    explicit MentorBatchCard(const BatchRecord& batch, QWidget* parent = nullptr);

    const BatchRecord& batch() const { return m_batch; }

Q_SIGNALS:
    // "Worksheets", "Notes", "Exams", "Tutorials" or "Question Bank".
    void actionChosen(const QString& label);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BatchRecord m_batch;
};
