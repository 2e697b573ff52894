#pragma once

#include "domain/records/batch_record.h"

#include <QWidget>

#include <functional>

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
};
