/*
 * Lists the signed-in tutor's assignments as cards, with TutorAssignmentsModel as the source and
 * AssignmentListModel as the rows the view draws. A stacked body switches between a spinner, an
 * empty notice and the list. Card actions go through editDueDate or deleteAssignment, which ask
 * the user and only then call the model. The model's changed signal drives render, and its message
 * signal shows a coloured MessageBar. The first load starts only after both connections exist.
 */
#include "presentation/features/academic/assignments/tutor_manage_assignments_screen.h"

#include "presentation/features/academic/assignments/assignment_card_delegate.h"
#include "presentation/features/academic/assignments/assignment_list_model.h"
#include "presentation/features/academic/assignments/tutor_assignments_model.h"
#include "presentation/features/academic/coursework/due_day_picker.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/themed_label.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Turns a model's tone into a bar colour. Values outside the four enumerators leave the switch and
// fall back to the neutral grey.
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

TutorManageAssignmentsScreen::TutorManageAssignmentsScreen(bool, QWidget* parent)
    : QWidget(parent), m_model(new TutorAssignmentsModel(this)), m_rows(new AssignmentListModel(this)),
      m_list(new CardListView), m_body(new QStackedWidget), m_loading(new QWidget), m_empty(new QWidget)
{
    setObjectName(QStringLiteral("tutorManageAssignmentsScreen"));
    m_list->setObjectName(QStringLiteral("managedAssignmentList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new AssignmentCardDelegate(AssignmentCardDelegate::Variant::tutor, m_list));
    m_list->setUniformItemSizes(true);
    // Edit Date and Delete on a card arrive here with the card's index. Other action numbers are
    // dropped.
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        if (action == AssignmentCardDelegate::editDate)
            editDueDate(index.row());
        else if (action == AssignmentCardDelegate::remove)
            deleteAssignment(index.row());
    });

    // The loading page holds only a centred 36-pixel spinner in the primary colour.
    auto* spinner = new Spinner(36);
    spinner->setColor(AppColors::primary);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_loading->setObjectName(QStringLiteral("loading"));
    // The empty page centres an 80-pixel assignment icon above the notice, with stretches above
    // and below keeping the pair in the middle.
    auto* icon = new IconView(AppIcon::assignment, 80);
    icon->setTone(TextTone::text54);
    auto* emptyText = new ThemedLabel(QStringLiteral("No assignments managed by you."), TextTone::text60);
    emptyText->setObjectName(QStringLiteral("emptyText"));
    emptyText->setFont(AppFonts::font(FontTokens::cardTitle));
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch();
    emptyLayout->addWidget(icon, 0, Qt::AlignHCenter);
    emptyLayout->addSpacing(12);
    emptyLayout->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();
    // All three pages live in the stack from the start. render only chooses which one is current.
    m_body->addWidget(m_loading);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 0);
    layout->addWidget(m_body);

    connect(m_model, &TutorAssignmentsModel::changed, this, &TutorManageAssignmentsScreen::render);
    connect(m_model, &TutorAssignmentsModel::message, this,
            [this](const QString& text, FeedbackTone tone) { MessageBar::show(this, text, colorOf(tone)); });
    m_model->load();
}

void TutorManageAssignmentsScreen::render()
{
    m_rows->setAssignments(m_model->assignments(), QDateTime::currentDateTime());
    // Loading wins over everything. Only a finished load with no assignments shows the empty page,
    // so an empty list seen while a load runs still shows the spinner.
    m_body->setCurrentWidget(m_model->isLoading() ? m_loading : m_model->assignments().isEmpty() ? m_empty : m_list);
}

void TutorManageAssignmentsScreen::editDueDate(int row)
{
    // The row may be any number, since the method is public. Anything outside the current rows is
    // ignored.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const Assignment assignment = m_rows->assignmentAt(row);
    const QDate today = QDate::currentDate();
    // With no valid due date the picker opens on today. The picker allows today up to 365 days
    // ahead.
    const QDate current = assignment.dueDate().isValid() ? assignment.dueDate().date() : today;
    // The copied assignment is what changeDueDate receives, whatever the rows hold by then. A
    // cancel yields no day and nothing is sent.
    DueDayPicker::pick(this, {today, today.addDays(365), current}).then(this, [this, assignment](const std::optional<QDate>& day) {
        if (day)
            m_model->changeDueDate(assignment, *day);
    });
}

void TutorManageAssignmentsScreen::deleteAssignment(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const QString id = m_rows->assignmentAt(row).id();
    Dialogs::confirm(this, {QStringLiteral("Delete Assignment"),
                            QStringLiteral("Are you sure you want to delete this assignment? It will be removed from all "
                                           "assigned students."),
                            QStringLiteral("Delete"), QStringLiteral("Cancel"), true})
        .then(this, [this, id](bool confirmed) {
            // A cancel leaves the assignment untouched. Only the captured id reaches remove.
            if (confirmed)
                m_model->remove(id);
        });
}
