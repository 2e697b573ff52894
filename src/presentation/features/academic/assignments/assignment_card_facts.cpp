/*
 * Turns one Assignment record and the current time into the strings and flags its card shows, so
 * the delegate only draws them. Free text from the record (the title, batch name or student name)
 * is cut to OutsideText::lineChars before it goes into a line.
 */
#include "presentation/features/academic/assignments/assignment_card_facts.h"

#include "core/text/outside_text.h"

AssignmentCardFacts AssignmentCardFacts::of(const Assignment& assignment, const QDateTime& now)
{
    AssignmentCardFacts facts;
    facts.type = assignment.itemType();
    facts.title = OutsideText::cut(assignment.shownTitle(), OutsideText::lineChars);
    const QDateTime due = assignment.dueDate();
    // A record without a readable due date still lists; it is never overdue.
    facts.dueLine = QStringLiteral("Due: ") + (due.isValid() ? Assignment::dueDateLine(due) : QStringLiteral("no date"));
    // This depends on `now`, so the same record can give different facts at a later time.
    facts.isOverdue = assignment.isOverdue(now);
    facts.isCompleted = assignment.isCompleted();
    facts.assignedTo = assignment.isForWholeBatch()
        ? QStringLiteral("Assigned to: Whole Batch (") + OutsideText::cut(assignment.batchName(), OutsideText::lineChars)
            + QStringLiteral(")")
        : QStringLiteral("Assigned to: ") + OutsideText::cut(assignment.studentName(), OutsideText::lineChars);
    return facts;
}
