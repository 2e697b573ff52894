/*
 * Builds the grade dialog for one submission and sends its grade through the submissions model.
 * The score field starts from the submission's total, or "0" when it has none, and its placeholder
 * shows the worksheet's maximum. The file link and "Annotate" each push a page over this dialog,
 * and both use the marked copy when one exists. saveGrade checks the typed score with
 * WorksheetRules::scoreFromText, sends it through WorksheetSubmissionsModel::grade and accepts the
 * dialog on success. The annotated signal fires only when the annotation screen reports a saved
 * copy.
 */
#include "presentation/features/academic/worksheets/worksheet_grade_dialog.h"

#include "core/text/outside_text.h"
#include "domain/stored_files.h"
#include "platform/environment.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_screen.h"
#include "presentation/features/academic/worksheets/worksheet_rules.h"
#include "presentation/features/academic/worksheets/worksheet_submissions_model.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/page_over_dialog.h"
#include "widgets/text_area_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Joins the server origin from the app settings with a stored file path, so every file this dialog
// opens is fetched from the configured server.
QString gradedFileAddress(const QString& storedPath)
{
    return StoredFiles::address(Environment::instance().settings().serverOrigin(), storedPath);
}

} // namespace

// m_score is built from m_submission, so this depends on m_submission being declared before
// m_score in the header; reordering the fields would make it read an object not yet built.
WorksheetGradeDialog::WorksheetGradeDialog(const QWidget* screen, WorksheetSubmissionsModel& model,
                                           WorksheetSubmission submission, QWidget* parent)
    : QDialog(parent), m_screen(screen), m_model(model), m_submission(std::move(submission)),
      m_score(new QLineEdit(m_submission.totalScoreText().isEmpty() ? QStringLiteral("0") : m_submission.totalScoreText())),
      m_remark(new TextAreaField(QStringLiteral("Overall Remark"), 3)), m_save(new QPushButton(QStringLiteral("Save Grade")))
{
    // The window title and the heading share one text, with the student's name cut to one line's
    // length.
    const QString title = QStringLiteral("Grade: ") + OutsideText::cut(m_submission.studentName(), OutsideText::lineChars);
    setObjectName(QStringLiteral("worksheetGradeDialog"));
    setWindowTitle(title);
    setMinimumWidth(460);

    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("gradeTitle"));
    heading->setFont(AppFonts::font(TextRole::title));

    // The label always names the student's original file, even when the link opens the marked
    // copy.
    auto* file = new QPushButton(QStringLiteral("File: ") + OutsideText::cut(StoredFiles::displayName(m_submission.fileUrl()), OutsideText::lineChars));
    file->setObjectName(QStringLiteral("fileLink"));
    file->setCursor(Qt::PointingHandCursor);
    Look::setButton(file, ButtonVariant::text, ButtonShape::link);
    connect(file, &QPushButton::clicked, this, &WorksheetGradeDialog::openFile);
    auto* annotateButton = new QPushButton(QStringLiteral("Annotate"));
    annotateButton->setObjectName(QStringLiteral("annotate"));
    annotateButton->setCursor(Qt::PointingHandCursor);
    Look::setButton(annotateButton, ButtonVariant::tonal, ButtonShape::chip);
    connect(annotateButton, &QPushButton::clicked, this, &WorksheetGradeDialog::annotate);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file, 1, Qt::AlignLeft);
    fileRow->addWidget(annotateButton);

    auto* scoreLabel = new ThemedLabel(QStringLiteral("Total Score:"), TextTone::text70);
    scoreLabel->setFont(AppFonts::font(TextRole::label));
    m_score->setObjectName(QStringLiteral("score"));
    m_score->setFixedWidth(96);
    m_score->setFont(AppFonts::font(TextRole::bodyLarge));
    // The placeholder reads "/" and the maximum, for example "/100" when the worksheet has no
    // maxScore.
    m_score->setPlaceholderText(QStringLiteral("/") + WorksheetRules::maxScoreText(m_model.worksheet().maxScoreText()));
    // This is only a hint to input methods and does not stop other characters; saveGrade is what
    // rejects text that is not a number.
    m_score->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* scoreRow = new QHBoxLayout;
    scoreRow->setSpacing(Spacing::sm);
    scoreRow->addWidget(scoreLabel);
    scoreRow->addWidget(m_score);
    scoreRow->addStretch();

    m_remark->setObjectName(QStringLiteral("remark"));
    // The remark is prefilled from the server's text after it passes through OutsideText::cut.
    m_remark->setText(OutsideText::cut(m_submission.remark()));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelGrade"));
    cancel->setCursor(Qt::PointingHandCursor);
    Look::setButton(cancel, ButtonVariant::text, ButtonShape::dialog);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save->setObjectName(QStringLiteral("saveGrade"));
    m_save->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_save, ButtonVariant::filled, ButtonShape::dialog);
    connect(m_save, &QPushButton::clicked, this, &WorksheetGradeDialog::saveGrade);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    column->setSpacing(Spacing::md);
    column->addWidget(heading);
    column->addLayout(fileRow);
    // The note is decided once, when the dialog is built, so a copy annotated while the dialog is
    // open does not make it appear.
    if (!m_submission.annotatedFileUrl().isEmpty()) {
        auto* exists = new QLabel(QStringLiteral("✓ Annotated PDF exists"));
        exists->setObjectName(QStringLiteral("annotatedExists"));
        exists->setTextFormat(Qt::PlainText);
        exists->setFont(AppFonts::font(TextRole::caption));
        Look::setTextColor(exists, AppColors::success);
        column->addWidget(exists);
    }
    column->addLayout(scoreRow);
    column->addWidget(m_remark);
    column->addSpacing(Spacing::xs);
    column->addLayout(buttons);
}

void WorksheetGradeDialog::openFile()
{
    // The marked copy takes precedence over the original, while the viewer's title stays the
    // original file's name.
    const QString shown = m_submission.annotatedFileUrl().isEmpty() ? m_submission.fileUrl() : m_submission.annotatedFileUrl();
    PageOverDialog::push(m_screen, this,
                         new FileViewerScreen(gradedFileAddress(shown), StoredFiles::displayName(m_submission.fileUrl()), false));
}

void WorksheetGradeDialog::annotate()
{
    // Annotation starts from the marked copy when there is one, so new marks are added on top of
    // earlier ones; the worksheet and submission ids tell the screen where to save.
    const QString shown = m_submission.annotatedFileUrl().isEmpty() ? m_submission.fileUrl() : m_submission.annotatedFileUrl();
    auto* screen = new PdfAnnotationScreen(gradedFileAddress(shown), StoredFiles::displayName(m_submission.fileUrl()),
                                           m_model.worksheet().id(), m_submission.id());
    // The continuation is bound to this dialog, and annotated is emitted only when the pushed
    // screen's result converts to true.
    PageOverDialog::push(m_screen, this, screen).then(this, [this](const QVariant& result) {
        if (result.toBool())
            Q_EMIT annotated();
    });
}

void WorksheetGradeDialog::saveGrade()
{
    // One request at a time: a second press while it runs sends nothing.
    if (m_saving)
        return;
    // The text is checked before anything is locked, so a bad score only shows the orange bar and
    // the button stays usable.
    const std::optional<double> score = WorksheetRules::scoreFromText(m_score->text());
    if (!score) {
        MessageBar::show(this, QStringLiteral("Enter a number for the score."), AppColors::orange);
        return;
    }
    // The flag and the disabled button together block a second request until this one's reply
    // arrives.
    m_saving = true;
    m_save->setEnabled(false);
    m_model.grade(m_submission.id(), *score, m_remark->text()).then(this, [this](const ApiResult<Done>& result) {
        // Both are reset before the result is read, so after a refusal or a missing answer the
        // grader can press "Save Grade" again.
        m_saving = false;
        m_save->setEnabled(true);
        // A refusal is told; a request that got no answer leaves the dialog as it was.
        if (result.ok())
            accept();
        else if (result.error().isRefused())
            MessageBar::show(this, QStringLiteral("Failed to save grade"), AppColors::darkGrey);
    });
}
