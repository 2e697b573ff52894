#pragma once

#include "domain/records/assignment.h"

// What a card of an assignment list says, worked out from the record and the
// present moment: the title, the due line, whether it is overdue or
// completed, and (in the tutor's list) to whom it was given.
struct AssignmentCardFacts {
    AssignmentItemType type = AssignmentItemType::unknown;
    QString title;
    QString dueLine;      // "Due: Mar 01, 2026"
    QString assignedTo;   // "Assigned to: Whole Batch (Grade 8 Algebra)", "Assigned to: Asha"
    bool isOverdue = false;
    bool isCompleted = false;

    static AssignmentCardFacts of(const Assignment& assignment, const QDateTime& now);

    bool operator==(const AssignmentCardFacts&) const = default;
};
