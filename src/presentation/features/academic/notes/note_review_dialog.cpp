/*
 * Builds the dialog that reviews one student's note: a title, a link to the note's file, one
 * Yes/No row per criterion, and Cancel and Save buttons. The dialog owns a NoteReviewModel that
 * holds the chosen values. The criterion list is filled from those same values, and each Yes/No
 * click writes its choice into both the model and the list's rows, which keeps them in step. Save
 * asks the model to send the review and reacts to the answer. The file link only emits
 * fileRequested, so opening the file is left to whoever listens.
 */
#include "presentation/features/academic/notes/note_review_dialog.h"

#include "domain/stored_files.h"
#include "presentation/features/academic/notes/criterion_rows.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

NoteReviewDialog::NoteReviewDialog(const NoteSubmission& note, const QStringList& criteria, QWidget* parent)
    : QDialog(parent), m_model(new NoteReviewModel(note, criteria, this)), m_save(new QPushButton(QStringLiteral("Save Review")))
{
    setObjectName(QStringLiteral("noteReview"));
    const QString heading = QStringLiteral("Review: ") + note.studentName();
    setWindowTitle(heading);
    setMinimumWidth(460);

    auto* title = new ThemedLabel(heading);
    title->setObjectName(QStringLiteral("reviewTitle"));
    title->setFont(AppFonts::font(TextRole::title));

    auto* file = new QPushButton(QStringLiteral("File: ") + StoredFiles::displayName(note.fileUrl()));
    file->setObjectName(QStringLiteral("reviewFile"));
    file->setCursor(Qt::PointingHandCursor);
    Look::setButton(file, ButtonVariant::text, ButtonShape::link);
    connect(file, &QPushButton::clicked, this, &NoteReviewDialog::fileRequested);

    auto* criteriaHeading = new ThemedLabel(QStringLiteral("Criteria Review (Y/N):"));
    criteriaHeading->setFont(AppFonts::font(TextRole::label));

    // One row per criterion of the session, however many the server sent.
    auto* rows = new CriterionListModel(this);
    // The rows start from the model's values, which are the note's saved values or "N" where it
    // has none. They are in the same order as `criteria`, so a row index names the same criterion
    // in both models.
    rows->setRows(criteria, m_model->values());
    auto* list = new CardListView;
    list->setObjectName(QStringLiteral("criteria"));
    list->setModel(rows);
    list->setCardDelegate(new CriterionChoiceDelegate(list));
    list->setMeasuredRows(CriterionChoiceDelegate::estimate);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Any action other than the yes action counts as "N". Both models are updated with the same
    // row index. Without the second update the list would keep showing the old choice, even though
    // the model would save the new one.
    connect(list, &CardListView::actionTriggered, this, [this, rows](const QModelIndex& index, int action) {
        const QString value = action == CriterionChoiceDelegate::yes ? QStringLiteral("Y") : QStringLiteral("N");
        m_model->setValue(index.row(), value);
        rows->setValue(index.row(), value);
    });
    fitListToRows(list, 360);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelReview"));
    cancel->setCursor(Qt::PointingHandCursor);
    Look::setButton(cancel, ButtonVariant::text, ButtonShape::dialog);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save->setObjectName(QStringLiteral("saveReview"));
    m_save->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_save, ButtonVariant::filled, ButtonShape::dialog);
    connect(m_save, &QPushButton::clicked, this, &NoteReviewDialog::save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::sm);
    layout->addWidget(title);
    layout->addWidget(file, 0, Qt::AlignLeft);
    layout->addWidget(criteriaHeading);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
}

void NoteReviewDialog::save()
{
    // This blocks a second click while a save is in flight, so one click sends one request. The
    // flag is cleared when the answer arrives, whether it succeeded or failed.
    if (m_saving)
        return;
    m_saving = true;
    m_model->save().then(this, [this](const ApiResult<Done>& saved) {
        m_saving = false;
        // On failure the dialog stays open and the model keeps its values, so pressing Save again
        // resends the same choices.
        if (saved.ok())
            accept();
        else
            MessageBar::show(this, NoteReviewModel::failureText(), AppColors::darkGrey);
    });
}
