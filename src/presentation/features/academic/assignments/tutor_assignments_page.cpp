/*
 * Shows the signed-in tutor's assignments as cards inside a CardListBody. TutorAssignmentsModel is
 * the source, and AssignmentListModel holds the rows the view draws. A card's Edit Date or Delete
 * action reaches editDueDate or deleteAssignment, which ask the user first and only then call the
 * model. The model's changed signal redraws through render, and its message signal becomes a
 * MessageBar in the tone's colour. The first load starts after both signals are connected, so its
 * first change is not missed.
 */
#include "presentation/features/academic/assignments/tutor_assignments_page.h"

#include "presentation/features/academic/assignments/assignment_card_delegate.h"
#include "presentation/features/academic/assignments/assignment_list_model.h"
#include "presentation/features/academic/assignments/tutor_assignments_model.h"
#include "presentation/features/academic/coursework/due_day_picker.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"

#include <QVBoxLayout>

namespace {

// Maps a model's tone to a bar colour. A value outside the four enumerators falls out of the
// switch and gets the neutral grey.
QColor colorOf(FeedbackTone tone)
{
    switch (tone) {
    case FeedbackTone::neutral:
        return AppColors::darkGrey;
    case FeedbackTone::success:
        return MessageBar::successColor();
    case FeedbackTone::failure:
        return MessageBar::errorColor();
    case FeedbackTone::warning:
        return MessageBar::warningColor();
    }
    return AppColors::darkGrey;
}

} // namespace

TutorAssignmentsPage::TutorAssignmentsPage(bool, QWidget* parent)
    : QWidget(parent), m_model(new TutorAssignmentsModel(this)), m_rows(new AssignmentListModel(this)),
      m_list(new CardListView), m_body(new CardListBody(m_list, QStringLiteral("No assignments managed by you.")))
{
    setObjectName(QStringLiteral("tutorAssignmentsPage"));
    m_list->setObjectName(QStringLiteral("managedAssignmentList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new AssignmentCardDelegate(AssignmentCardDelegate::Variant::tutor, m_list));
    m_list->setUniformItemSizes(true);
    // The action arrives with the clicked card's index. Any action number other than the two
    // handled here does nothing.
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        if (action == AssignmentCardDelegate::editDate)
            editDueDate(index.row());
        else if (action == AssignmentCardDelegate::remove)
            deleteAssignment(index.row());
    });

    m_body->setEmptyIcon(AppIcon::assignment);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::md, Spacing::xs, Spacing::md, 0);
    layout->addWidget(m_body);

    connect(m_model, &TutorAssignmentsModel::changed, this, &TutorAssignmentsPage::render);
    connect(m_model, &TutorAssignmentsModel::message, this,
            [this](const QString& text, FeedbackTone tone) { MessageBar::show(this, text, colorOf(tone)); });
    m_model->load();
}

void TutorAssignmentsPage::render()
{
    m_rows->setAssignments(m_model->assignments(), QDateTime::currentDateTime());
    m_body->showState(m_model->isLoading());
}

void TutorAssignmentsPage::editDueDate(int row)
{
    // Both handlers are public and take any row number, so a row outside the current list is
    // ignored rather than read.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const Assignment assignment = m_rows->assignmentAt(row);
    const QDate today = QDate::currentDate();
    // An assignment with no valid due date opens the picker on today. An overdue one's day lies
    // before the range, so the picker starts at today instead.
    const QDate current = assignment.dueDate().isValid() ? assignment.dueDate().date() : today;
    // The assignment is captured by value, so the change is sent for the assignment as the card
    // showed it. A cancelled picker gives no day and sends nothing.
    DueDayPicker::pick(this, {today, today.addDays(365), current}).then(this, [this, assignment](const std::optional<QDate>& day) {
        if (day)
            m_model->changeDueDate(assignment, *day);
    });
}

void TutorAssignmentsPage::deleteAssignment(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const QString id = m_rows->assignmentAt(row).id();
    Dialogs::confirm(this, {QStringLiteral("Delete Assignment"),
                            QStringLiteral("Are you sure you want to delete this assignment? It will be removed from all "
                                           "assigned students."),
                            QStringLiteral("Delete"), QStringLiteral("Cancel"), true})
        .then(this, [this, id](bool confirmed) {
            // Only the id travels into the callback, and a cancel leaves the list as it is.
            if (confirmed)
                m_model->remove(id);
        });
}
