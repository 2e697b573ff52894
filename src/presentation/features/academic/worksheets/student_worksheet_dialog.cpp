/*
 * Builds a student's view of one worksheet in a single column, choosing its rows by whether a
 * submission exists and whether it has been graded. File buttons turn a stored path into a server
 * address and push a file viewer through PageOverDialog on the screen the dialog came from, so the
 * dialog hides while the viewer is open. With no submission, "Upload PDF" runs pickUpload, which
 * accepts the dialog and emits uploadPicked with the picked name and bytes, and whoever listens
 * sends the file.
 */
#include "presentation/features/academic/worksheets/student_worksheet_dialog.h"

#include "core/text/outside_text.h"
#include "domain/stored_files.h"
#include "platform/environment.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "widgets/file_picker.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/page_over_dialog.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A label in a fixed colour, unlike line below, whose tone comes from the theme; the text is cut
// to OutsideText's default length.
QLabel* colouredLine(const QString& text, const QString& name, const QColor& colour, TextRole role = TextRole::body)
{
    auto* label = new QLabel(OutsideText::cut(text));
    label->setObjectName(name);
    // Plain text keeps markup in server text, such as a status, from being read as rich text by
    // QLabel.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(AppFonts::font(role));
    Look::setTextColor(label, colour);
    return label;
}

// Themed counterpart of colouredLine, used for the description, the score, the remark and the
// waiting text.
ThemedLabel* line(const QString& text, const QString& name, TextTone tone = TextTone::text)
{
    auto* label = new ThemedLabel(OutsideText::cut(text), tone);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFont(AppFonts::font(TextRole::body));
    return label;
}

} // namespace

// The submission is only read here to build rows; m_screen is kept for finding the navigator when
// a file opens.
StudentWorksheetDialog::StudentWorksheetDialog(const QWidget* screen, Worksheet worksheet,
                                               std::optional<WorksheetSubmission> submission, QWidget* parent)
    : QDialog(parent), m_screen(screen), m_worksheet(std::move(worksheet))
{
    setObjectName(QStringLiteral("studentWorksheetDialog"));
    // The same cut title serves as window title and heading.
    const QString title = OutsideText::cut(m_worksheet.title(), OutsideText::lineChars);
    setWindowTitle(title);
    setMinimumWidth(440);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    column->setSpacing(Spacing::sm);
    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("worksheetTitle"));
    heading->setWordWrap(true);
    heading->setFont(AppFonts::font(TextRole::title));
    column->addWidget(heading);
    column->addWidget(line(m_worksheet.description(), QStringLiteral("worksheetDescription"), TextTone::text70));
    column->addSpacing(Spacing::xs);

    // The attachment button appears only when the worksheet has a file, and it alone takes the
    // worksheet's downloadable flag.
    if (!m_worksheet.fileUrl().isEmpty())
        column->addWidget(fileButton(QStringLiteral("View Attachment"), QStringLiteral("viewAttachment"),
                                     m_worksheet.fileUrl(), m_worksheet.isDownloadable()));
    if (submission) {
        if (!submission->fileUrl().isEmpty())
            column->addWidget(fileButton(QStringLiteral("View Your Submission"), QStringLiteral("viewSubmission"),
                                         submission->fileUrl(), false));
        if (!submission->annotatedFileUrl().isEmpty())
            column->addWidget(fileButton(QStringLiteral("View Tutor Feedback"), QStringLiteral("viewFeedback"),
                                         submission->annotatedFileUrl(), false));
        // The status is drawn in the success colour whatever its text says.
        column->addWidget(colouredLine(QStringLiteral("Status: ") + submission->status(), QStringLiteral("status"),
                                       AppColors::success, TextRole::label));
        // Score and remark appear only once graded, below a one-pixel divider; before that a
        // waiting line stands in their place.
        if (submission->isGraded()) {
            auto* divider = new QFrame;
            divider->setObjectName(QStringLiteral("divider"));
            divider->setFixedHeight(1);
            divider->setAttribute(Qt::WA_StyledBackground);
            Look::setSurface(divider, Surface::divider);
            column->addWidget(divider);
            column->addWidget(line(QStringLiteral("Total Score: ") + submission->totalScoreText(), QStringLiteral("totalScore")));
            column->addWidget(line(QStringLiteral("Remark: ") + submission->remark(), QStringLiteral("remark")));
        } else {
            column->addWidget(line(QStringLiteral("Waiting for grading..."), QStringLiteral("waiting"), TextTone::text60));
        }
    } else {
        // Upload is offered only when there is no submission, so a student who has handed in
        // cannot upload again from here.
        column->addWidget(colouredLine(QStringLiteral("No submission yet."), QStringLiteral("noSubmission"), AppColors::orange));
        auto* upload = new QPushButton(QStringLiteral("Upload PDF"));
        upload->setObjectName(QStringLiteral("uploadPdf"));
        upload->setCursor(Qt::PointingHandCursor);
        Look::setButton(upload, ButtonVariant::filled, ButtonShape::dialog);
        connect(upload, &QPushButton::clicked, this, &StudentWorksheetDialog::pickUpload);
        column->addWidget(upload, 0, Qt::AlignLeft);
    }

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeWorksheet"));
    close->setCursor(Qt::PointingHandCursor);
    Look::setButton(close, ButtonVariant::text, ButtonShape::dialog);
    // Close rejects; only a picked upload ends the dialog accepted.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    column->addSpacing(Spacing::xs);
    column->addLayout(buttons);
}

QPushButton* StudentWorksheetDialog::fileButton(const QString& text, const QString& name, const QString& storedPath,
                                                bool isDownloadable)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    Look::setButton(button, ButtonVariant::tonal, ButtonShape::chip);
    // The address is built at click time from the current server origin.
    connect(button, &QPushButton::clicked, this, [this, storedPath, isDownloadable] {
        const QString address = StoredFiles::address(Environment::instance().settings().serverOrigin(), storedPath);
        // PageOverDialog hides this dialog while the viewer is up and shows it again when the
        // viewer is popped.
        PageOverDialog::push(m_screen, this,
                             new FileViewerScreen(address, StoredFiles::displayName(storedPath), isDownloadable));
    });
    return button;
}

// Only PDF files are offered. A failed pick shows its error and a cancelled or empty pick does
// nothing, both leaving the dialog open.
void StudentWorksheetDialog::pickUpload()
{
    FilePickRequest request;
    request.title = QStringLiteral("Upload PDF");
    request.extensions = {QStringLiteral("pdf")};
    FilePicker::pick(this, request).then(this, [this](const PickedFile& file) {
        if (file.failed()) {
            MessageBar::showError(this, file.error);
            return;
        }
        if (!file.picked() || file.bytes.isEmpty())
            return;
        const QString name = file.name;
        const QByteArray bytes = file.bytes;
        // The dialog is accepted before the signal goes out, so listeners start the upload with
        // the dialog already closed.
        accept();
        Q_EMIT uploadPicked(name, bytes);
    });
}
