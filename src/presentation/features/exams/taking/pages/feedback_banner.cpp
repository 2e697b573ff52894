/*
 * Builds the box shown after a question is graded. A row holds a coloured status icon and a title,
 * and a second row, added only for a wrong answer, captions the correct answer rendered as rich
 * text that can hold LaTeX. The background comes from paintEvent rather than a stylesheet.
 * paintEvent draws a rounded outline and tint in the success or danger colour, chosen again from
 * the m_correct flag stored at construction.
 */
#include "presentation/features/exams/taking/pages/feedback_banner.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "presentation/features/exams/taking/assessment_results.h"
#include "widgets/icon_view.h"
#include "widgets/latex_rich_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

FeedbackBanner::FeedbackBanner(const AssessmentQuestion& question, bool correct, QWidget* parent)
    : QWidget(parent), m_correct(correct)
{
    setObjectName(QStringLiteral("feedbackBanner"));
    // The icon and title share this colour, and paintEvent derives the same colour again from
    // m_correct.
    const QColor color = correct ? AppColors::success : AppColors::danger;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(Spacing::xs);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* icon = new IconView(correct ? AppIcon::checkCircle : AppIcon::errorFilled, 26);
    icon->setIconColor(color);
    row->addWidget(icon);
    auto* title = new QLabel(correct ? QStringLiteral("Well Done!") : QStringLiteral("Incorrect Answer"));
    title->setObjectName(QStringLiteral("feedbackTitle"));
    title->setFont(AppFonts::font(TextRole::heading));
    Look::setTextColor(title, color);
    // Stretch 1 gives the title the remaining width, so the 26-pixel icon stays at the left edge.
    row->addWidget(title, 1);
    layout->addLayout(row);
    if (!correct) {
        auto* answerRow = new QHBoxLayout;
        answerRow->setSpacing(6);
        auto* caption = new QLabel(QStringLiteral("Correct Answer: "));
        caption->setFont(AppFonts::font(TextRole::label));
        Look::setTextColor(caption, AppColors::danger);
        // Top alignment keeps the caption level with the answer's first line when the answer wraps
        // over several lines.
        answerRow->addWidget(caption, 0, Qt::AlignTop);
        // The answer text comes from AssessmentResults::correctAnswerDisplay and is drawn in the
        // success colour, while the caption stays in the danger colour.
        auto* answer = new LatexRichText(AssessmentResults::correctAnswerDisplay(question),
                                         FontTokens::strongAnswer.withColor(AppColors::success));
        answer->setObjectName(QStringLiteral("correctAnswer"));
        answerRow->addWidget(answer, 1);
        layout->addLayout(answerRow);
    }
}

void FeedbackBanner::paintEvent(QPaintEvent*)
{
    const QColor color = m_correct ? AppColors::success : AppColors::danger;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(color, 0.5), 1.5));
    painter.setBrush(withOpacity(color, 0.12));
    // The rectangle is inset one pixel on every side so the 1.5-pixel pen is not clipped at the
    // widget edge. The outline is drawn at half opacity, the fill at 12 percent, with 14-pixel
    // corners.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
}
