/*
 * Builds a note's dialog by stacking rows in one vertical layout in the order they are added. The
 * constructor puts in the heading, a factory adds the text rows, the link and the criteria, and
 * finish() appends Close last. Each factory returns a new dialog without a parent. The caller
 * shows it, owns it, and connects attachmentRequested to open the file.
 */
#include "presentation/features/academic/notes/note_details_dialog.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/notes/criterion_rows.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QPushButton>
#include <QVBoxLayout>

// The title is cut once and used for both the window title and the heading.
NoteDetailsDialog::NoteDetailsDialog(const QString& fullTitle) : m_content(new QVBoxLayout(this))
{
    const QString title = OutsideText::cut(fullTitle, OutsideText::lineChars);
    setObjectName(QStringLiteral("noteDetails"));
    setWindowTitle(title);
    setMinimumWidth(420);
    m_content->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    m_content->setSpacing(Spacing::sm);
    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("detailsTitle"));
    heading->setFont(AppFonts::font(TextRole::title));
    heading->setWordWrap(true);
    m_content->addWidget(heading);
}

void NoteDetailsDialog::addText(const QString& text, const QString& name)
{
    // The text is cut to the default limit and can be selected with the mouse, so it can be
    // copied.
    auto* label = new ThemedLabel(OutsideText::cut(text), TextTone::text70);
    label->setObjectName(name);
    label->setFont(AppFonts::font(TextRole::bodyLarge));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_content->addWidget(label);
}

void NoteDetailsDialog::addAttachmentLink()
{
    auto* link = new QPushButton(QStringLiteral("View Attachment"));
    link->setObjectName(QStringLiteral("viewAttachment"));
    link->setCursor(Qt::PointingHandCursor);
    Look::setButton(link, ButtonVariant::text, ButtonShape::link);
    // The click is only forwarded as a signal; the dialog does not open the file itself.
    connect(link, &QPushButton::clicked, this, &NoteDetailsDialog::attachmentRequested);
    m_content->addWidget(link, 0, Qt::AlignLeft);
}

// Must be the last call so Close sits at the bottom, right-aligned; it accepts the dialog.
void NoteDetailsDialog::finish()
{
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeDetails"));
    close->setCursor(Qt::PointingHandCursor);
    Look::setButton(close, ButtonVariant::text, ButtonShape::dialog);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_content->addSpacing(Spacing::xs);
    m_content->addWidget(close, 0, Qt::AlignRight);
}

NoteDetailsDialog* NoteDetailsDialog::forTeacherNote(const TeacherNote& note)
{
    auto* dialog = new NoteDetailsDialog(note.title());
    const QString description = note.description();
    dialog->addText(description.isEmpty() ? QStringLiteral("No description") : description, QStringLiteral("description"));
    if (note.hasFile())
        dialog->addAttachmentLink();
    dialog->finish();
    return dialog;
}

NoteDetailsDialog* NoteDetailsDialog::forSubmission(const NoteSubmission& note, const QStringList& criteria)
{
    auto* dialog = new NoteDetailsDialog(QStringLiteral("My Note Submission"));
    dialog->addText(QStringLiteral("Title: ") + note.title(), QStringLiteral("noteTitle"));
    dialog->addText(QStringLiteral("Description: ") + note.description(), QStringLiteral("description"));
    // A submission always shows the link, while a teacher note shows it only when it has a file.
    dialog->addAttachmentLink();
    dialog->addText(QStringLiteral("Status: ") + note.status(), QStringLiteral("status"));
    // A note not yet reviewed shows the waiting line and no criteria.
    if (!note.isReviewed()) {
        dialog->addText(QStringLiteral("Waiting for review..."), QStringLiteral("waiting"));
        dialog->finish();
        return dialog;
    }
    auto* heading = new ThemedLabel(QStringLiteral("Criteria Review:"));
    heading->setFont(AppFonts::font(TextRole::label));
    dialog->m_content->addWidget(heading);
    // One row per criterion of the session, however many the server sent.
    QStringList values;
    values.reserve(criteria.size());
    // Values are built in the order of `criteria`, so value i pairs with criterion i. A criterion
    // the note has no value for gets an empty string, which draws as a question mark. Example:
    // criteria [A, B] with only A set to "Y" gives ["Y", ""].
    for (const QString& criterion : criteria)
        values.append(note.criterionValue(criterion).value_or(QString()));
    // The model is owned by the dialog; the list is reparented to the dialog when it is added to
    // the layout.
    auto* rows = new CriterionListModel(dialog);
    rows->setRows(criteria, values);
    auto* list = new CardListView;
    list->setObjectName(QStringLiteral("criteriaReview"));
    list->setModel(rows);
    list->setCardDelegate(new CriterionMarkDelegate(list));
    list->setMeasuredRows(CriterionMarkDelegate::estimate);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Called after setModel, because the fitting connects to the model already set; beyond 360
    // pixels the list scrolls.
    fitListToRows(list, 360);
    dialog->m_content->addWidget(list);
    dialog->finish();
    return dialog;
}
