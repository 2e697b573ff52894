/*
 * Builds the create and edit exam dialogs over an ExamDialogModel, which the dialog takes
 * ownership of in its constructor. The text fields are copied into the model's draft only on
 * submit, while the checklist model ticks questions directly in that same draft. The model's
 * changed signal drives the button's loading state and its saved signal accepts the dialog, so the
 * task from open gives true only after the server took the save.
 */
#include "presentation/features/exams/exam_management/exam_dialog.h"

#include "widgets/navigation/dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "presentation/features/exams/exam_management/question_checklist.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/primary_button.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int preferredWidth = 620;
constexpr int preferredHeight = 760;
constexpr int windowInset = 24;

} // namespace

ExamDialog* ExamDialog::forCreating(const QString& batchId, const QList<CourseQuestion>& questions)
{
    // The model is made without a parent; the dialog's constructor adopts it.
    return new ExamDialog(QStringLiteral("Create Exam"), QStringLiteral("Create"), ExamDialogModel::forCreating(batchId),
                          questions);
}

ExamDialog* ExamDialog::forEditing(const Exam& exam, const QList<CourseQuestion>& questions)
{
    return new ExamDialog(QStringLiteral("Edit Exam"), QStringLiteral("Save Changes"), ExamDialogModel::forEditing(exam),
                          questions);
}

Task<bool> ExamDialog::open(const QWidget* context, ExamDialog* dialog)
{
    const QWidget* window = context->window();
    // The preferred size is capped at the window less a 24 px inset on each side. For example, an
    // 800 x 700 window gives a 620 x 652 dialog.
    dialog->resize(qMin(preferredWidth, window->width() - 2 * windowInset),
                   qMin(preferredHeight, window->height() - 2 * windowInset));
    // Only the saved signal accepts the dialog, so cancelling or closing it gives false.
    return Dialogs::show(context, dialog).then(context, [](int result) { return result == QDialog::Accepted; });
}

ExamDialog::ExamDialog(const QString& title, const QString& action, ExamDialogModel* model,
                       const QList<CourseQuestion>& questions)
    : m_state(model), m_title(new TextField(QStringLiteral("Title"))),
      m_description(new TextField(QStringLiteral("Description"))),
      m_duration(new TextField(QStringLiteral("Duration (minutes)"))), m_checklist(new CardListView),
      m_model(new QuestionChecklistModel(questions, &model->draft(), this)), m_submit(new PrimaryButton(action))
{
    setObjectName(QStringLiteral("examDialog"));
    setWindowTitle(title);
    // Parenting the model to the dialog ties the model's lifetime to the dialog's.
    m_state->setParent(this);
    // The button shows its loading state exactly while a submission runs.
    connect(m_state, &ExamDialogModel::changed, m_submit, [this] { m_submit->setLoading(m_state->isSubmitting()); });
    connect(m_state, &ExamDialogModel::saved, this, &QDialog::accept);

    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setFont(AppFonts::font(TextRole::title));

    m_title->setObjectName(QStringLiteral("examTitle"));
    m_description->setObjectName(QStringLiteral("examDescription"));
    m_duration->setObjectName(QStringLiteral("examDuration"));
    m_title->setText(m_state->draft().title);
    m_description->setText(m_state->draft().description);
    m_duration->setText(m_state->draft().durationText);
    // This is only an input-method hint and does not block other characters; text that is not a
    // whole number falls back to the default duration in the draft.
    m_duration->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);

    auto* select = new ThemedLabel(QStringLiteral("Select Questions:"));
    select->setFont(AppFonts::font(FontTokens::formSection));

    m_checklist->setObjectName(QStringLiteral("questionChecklist"));
    m_checklist->setModel(m_model);
    m_checklist->setCardDelegate(new QuestionChecklistDelegate(m_checklist));
    // A row grows with its question's text; only the rows seen are measured.
    m_checklist->setMeasuredRows(QuestionChecklistDelegate::rowHeight);
    m_checklist->setMinimumHeight(120);
    // Clicking a card flips that question's tick in the draft.
    connect(m_checklist, &CardListView::cardClicked, this, [this](const QModelIndex& index) { m_model->toggle(index.row()); });

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_submit->setObjectName(QStringLiteral("submitExam"));
    m_submit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_submit->setMinimumHeight(44);
    m_submit->setMinimumWidth(140);
    connect(m_submit, &QPushButton::clicked, this, &ExamDialog::submit);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(m_submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(Spacing::sm);
    layout->addWidget(heading);
    layout->addSpacing(Spacing::xxs);
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    layout->addWidget(m_duration);
    layout->addSpacing(Spacing::xxs);
    layout->addWidget(select);
    layout->addWidget(m_checklist, 1);
    layout->addLayout(actions);
}

const ExamDraft& ExamDialog::draft()
{
    // The draft is updated in place inside the model; the ticks are already there from the
    // checklist.
    ExamDraft& draft = m_state->draft();
    draft.title = m_title->text();
    draft.description = m_description->text();
    draft.durationText = m_duration->text();
    return draft;
}

void ExamDialog::submit()
{
    // Clicks during a running save are ignored here, before the field text is copied.
    if (m_state->isSubmitting())
        return;
    // Called for its side effect of copying the fields into the draft; the returned reference is
    // not needed.
    draft();
    m_state->submit();
}
