/*
 * Shows a session's teacher notes followed by its student notes, adding the cards in slices as the
 * page scrolls, with a floating Upload Note button. The body is built on first show, when the
 * signed-in user's role can be read. The role decides which cards get an Edit button, which open
 * details, and which open the review dialog. Any form or review dialog that ends accepted runs the
 * refresh callback and leaves the page. Attachments open in the file viewer, with the calling
 * dialog hidden until the viewer returns.
 */
#include "presentation/features/academic/notes/session_notes_screen.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "domain/session_notes_rules.h"
#include "domain/stored_files.h"
#include "platform/environment.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "presentation/features/academic/notes/note_card.h"
#include "presentation/features/academic/notes/note_details_dialog.h"
#include "presentation/features/academic/notes/note_review_dialog.h"
#include "presentation/features/academic/notes/session_note_form_dialog.h"
#include "providers/auth_provider.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

ThemedLabel* heading(const QString& text)
{
    auto* label = new ThemedLabel(text);
    label->setFont(AppFonts::font(TextRole::heading));
    return label;
}

ThemedLabel* emptyText(const QString& text, const QString& name)
{
    auto* label = new ThemedLabel(text, TextTone::text60);
    label->setObjectName(name);
    label->setFont(AppFonts::font(TextRole::body));
    label->setWordWrap(true);
    return label;
}

} // namespace

SessionNotesScreen::SessionNotesScreen(SessionNotesFields fields, QWidget* parent)
    : PageScaffold({.title = OutsideText::cut(fields.batchName, OutsideText::lineChars) + QStringLiteral(" - ")
                                 + OutsideText::cut(fields.sessionDate, OutsideText::lineChars),
                    .scrolls = true},
                   parent),
      m_fields(std::move(fields)), m_upload(new QPushButton(QStringLiteral("Upload Note"), this))
{
    setObjectName(QStringLiteral("sessionNotesScreen"));
    m_upload->setObjectName(QStringLiteral("uploadNote"));
    m_upload->setCursor(Qt::PointingHandCursor);
    m_upload->setIcon(QIcon(Icons::pixmap(AppIcon::upload, 20, AppColors::onAccent, devicePixelRatioF())));
    Look::setButton(m_upload, ButtonVariant::filled, ButtonShape::stadium);
    m_upload->setMinimumHeight(44);   // taller than the stadium's corners, which need 36
    m_upload->setFont(AppFonts::font(TextRole::button));
    // The button stays hidden until showEvent knows the role, which decides whether it is shown.
    m_upload->hide();
    connect(m_upload, &QPushButton::clicked, this, &SessionNotesScreen::openUploadForm);
}

void SessionNotesScreen::showEvent(QShowEvent* event)
{
    PageScaffold::showEvent(event);
    // A body that already exists means the page was built on an earlier show. Later shows only
    // pass the event on.
    if (body())
        return;
    // Built once the page is in the window, where the signed-in user is
    // found. The page compares the role with a student's; a user without a
    // role sees the staff's page, while the forms take such a user as a student.
    const std::optional<UserRole> role = AppScope::read<AuthProvider>(this).userRole();
    m_isStudent = role == UserRole::student;
    m_formIsStudent = !role || role == UserRole::student;
    setBody(buildBody());
    // The button is shown only when the user's own list is empty. For example, a student who
    // already has one submission sees no button, while staff see it only when there are no teacher
    // notes.
    m_upload->setVisible(m_isStudent ? m_fields.studentNotes.isEmpty() : m_fields.teacherNotes.isEmpty());
    m_upload->adjustSize();
    placeUploadButton();
}

QStringList SessionNotesScreen::criteria() const { return SessionNotes::reviewCriteria(m_fields.teacherNotes); }

QWidget* SessionNotesScreen::buildBody()
{
    auto* body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, Spacing::xs, 0, Spacing::xxxl + Spacing::xxl);
    m_column->setSpacing(Spacing::sm);
    m_column->addWidget(heading(QStringLiteral("Teacher Notes")));
    // The stretch stays last: addNotes inserts every widget just before it, so the cards sit at
    // the top.
    m_column->addStretch();
    // The cursors are reset because every build starts a fresh column from the first note.
    m_nextTeacherNote = 0;
    m_nextStudentNote = 0;
    m_studentPart = false;
    addNotes();
    if (QScrollArea* scroll = scrollArea()) {
        // A change of range also triggers loading. If a slice is too short to scroll, the bar's
        // maximum is 0 and its value 0, so the next slice is added. That repeats until the page
        // overflows or all notes are shown.
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, body, [this] { addNotesNearEnd(); });
        connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, body, [this] { addNotesNearEnd(); });
    }
    return body;
}

void SessionNotesScreen::addNotes()
{
    // The next cards in the page's order: the teacher notes, then the
    // students' part with its heading; each before the stretch at the end.
    const auto add = [this](QWidget* widget) { m_column->insertWidget(m_column->count() - 1, widget); };
    // Only cards count towards `notesPerSlice`. The gap, the Student Notes heading and the
    // empty-list texts are added once, without counting, when the teacher notes run out.
    for (int added = 0; added < notesPerSlice;) {
        if (m_nextTeacherNote < m_fields.teacherNotes.size()) {
            add(teacherCard(m_fields.teacherNotes.at(m_nextTeacherNote++)));
            ++added;
        } else if (!m_studentPart) {
            // The empty text for teacher notes appears only when there were none at all, not once
            // they have all been shown.
            if (m_fields.teacherNotes.isEmpty())
                add(emptyText(QStringLiteral("No teacher notes uploaded for this session."), QStringLiteral("noTeacherNotes")));
            m_column->insertSpacing(m_column->count() - 1, Spacing::md);
            add(heading(QStringLiteral("Student Notes")));
            if (m_fields.studentNotes.isEmpty())
                add(emptyText(QStringLiteral("No student notes uploaded for this session."), QStringLiteral("noStudentNotes")));
            m_studentPart = true;
        } else if (m_nextStudentNote < m_fields.studentNotes.size()) {
            add(studentCard(m_fields.studentNotes.at(m_nextStudentNote++)));
            ++added;
        } else {
            // Both lists are exhausted and the student heading is in place, so nothing is left to
            // add.
            break;
        }
    }
}

void SessionNotesScreen::addNotesNearEnd()
{
    const QScrollBar* bar = scrollArea() ? scrollArea()->verticalScrollBar() : nullptr;
    const bool allShown = m_studentPart && m_nextStudentNote >= m_fields.studentNotes.size();
    // Loading waits until the bar is within `sliceDistance` of its end. For example, with a
    // maximum of 1000 and a sliceDistance of 200, a value of 800 adds the next slice and 799 does
    // not.
    if (!bar || !m_column || allShown || bar->value() < bar->maximum() - sliceDistance)
        return;
    addNotes();
}

QWidget* SessionNotesScreen::teacherCard(const TeacherNote& note)
{
    auto* card = new NoteCard(note.title(), note.description());
    card->setObjectName(QStringLiteral("teacherNote"));
    // Only staff get Edit on teacher notes. Every user can open their details.
    if (!m_isStudent) {
        connect(card->addButton(AppIcon::pencil, QStringLiteral("Edit"), QStringLiteral("editNote")), &QAbstractButton::clicked,
                this, [this, note] {
                    openEditForm(note.id(), note.title(), note.description(), note.fileUrl(), note.isDownloadable(), false);
                });
    }
    card->addMark(AppIcon::eye, QStringLiteral("viewMark"));
    connect(card, &NoteCard::clicked, this, [this, note] {
        NoteDetailsDialog* dialog = NoteDetailsDialog::forTeacherNote(note);
        connect(dialog, &NoteDetailsDialog::attachmentRequested, this,
                [this, dialog, note] { openFile(dialog, note.fileUrl(), note.isDownloadable()); });
        Dialogs::show(this, dialog);
    });
    return card;
}

QWidget* SessionNotesScreen::studentCard(const NoteSubmission& note)
{
    if (m_isStudent) {
        auto* card = new NoteCard(note.title(), note.description());
        card->setObjectName(QStringLiteral("myNote"));
        connect(card->addButton(AppIcon::pencil, QStringLiteral("Edit"), QStringLiteral("editNote")), &QAbstractButton::clicked,
                this, [this, note] { openEditForm(note.id(), note.title(), note.description(), note.fileUrl(), false, true); });
        // The mark tells students whether their submission has been reviewed yet.
        if (note.isReviewed())
            card->addMark(AppIcon::checkCircle, QStringLiteral("reviewedMark"), AppColors::success);
        else
            card->addMark(AppIcon::pending, QStringLiteral("pendingMark"), AppColors::orange);
        connect(card, &NoteCard::clicked, this, [this, note] {
            NoteDetailsDialog* dialog = NoteDetailsDialog::forSubmission(note, criteria());
            connect(dialog, &NoteDetailsDialog::attachmentRequested, this,
                    [this, dialog, note] { openFile(dialog, note.fileUrl(), false); });
            Dialogs::show(this, dialog);
        });
        return card;
    }
    // Staff see the student's name and the note's title, and a click opens the review dialog
    // instead of the details.
    auto* card = new NoteCard(note.studentName(), note.title());
    card->setObjectName(QStringLiteral("studentNote"));
    card->addMark(AppIcon::grading, QStringLiteral("gradingMark"));
    connect(card, &NoteCard::clicked, this, [this, note] { openReview(note); });
    return card;
}

void SessionNotesScreen::openUploadForm()
{
    auto* form = new SessionNoteFormDialog({.kind = NoteFormModel::Kind::upload,
                                            .isStudent = m_formIsStudent,
                                            .batchId = m_fields.batchId,
                                            .sessionDate = m_fields.sessionDate});
    Dialogs::show(this, form).then(this, [this](int result) {
        if (result == QDialog::Accepted)
            finishAfterChange();
    });
}

void SessionNotesScreen::openEditForm(const QString& noteId, const QString& title, const QString& description,
                                      const QString& fileUrl, bool isDownloadable, bool isSubmission)
{
    // With no file URL, `currentFileName` stays empty rather than holding a display name made from
    // an empty path.
    auto* form = new SessionNoteFormDialog(
        {.kind = isSubmission ? NoteFormModel::Kind::editSubmission : NoteFormModel::Kind::editTeacherNote,
         .isStudent = m_formIsStudent,
         .noteId = noteId,
         .currentFileName = fileUrl.isEmpty() ? QString() : StoredFiles::displayName(fileUrl),
         .isDownloadable = isDownloadable},
        title, description);
    Dialogs::show(this, form).then(this, [this](int result) {
        if (result == QDialog::Accepted)
            finishAfterChange();
    });
}

void SessionNotesScreen::openReview(const NoteSubmission& note)
{
    auto* dialog = new NoteReviewDialog(note, criteria());
    connect(dialog, &NoteReviewDialog::fileRequested, this, [this, dialog, note] { openFile(dialog, note.fileUrl(), false); });
    Dialogs::show(this, dialog).then(this, [this](int result) {
        if (result == QDialog::Accepted)
            finishAfterChange();
    });
}

void SessionNotesScreen::openFile(QDialog* dialog, const QString& fileUrl, bool isDownloadable)
{
    const QString address = StoredFiles::address(Environment::instance().settings().serverOrigin(), fileUrl);
    // The guarded pointer lets the dialog be shown again only if it still exists when the viewer
    // is popped.
    QPointer<QDialog> over = dialog;
    dialog->hide();
    Navigator::of(this).push(new FileViewerScreen(address, StoredFiles::displayName(fileUrl), isDownloadable)).then(this, [over](const QVariant&) {
        if (over)
            over->show();
    });
}

void SessionNotesScreen::finishAfterChange()
{
    if (m_fields.onRefresh)
        m_fields.onRefresh();
    // After any accepted change the page leaves. Its lists were fixed when it opened and would
    // otherwise show stale notes.
    Navigator::of(this).pop();
}

void SessionNotesScreen::resizeEvent(QResizeEvent* event)
{
    PageScaffold::resizeEvent(event);
    placeUploadButton();
}

void SessionNotesScreen::placeUploadButton()
{
    m_upload->adjustSize();
    // The button is pinned `Spacing::xl` in from the bottom-right corner. raise() keeps it above
    // the scrolling body, which is placed after it. This runs on first show and on every resize.
    m_upload->move(width() - m_upload->width() - Spacing::xl, height() - m_upload->height() - Spacing::xl);
    m_upload->raise();
}
