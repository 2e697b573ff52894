/*
 * Builds the exam's bottom row and keeps it in step with the session: every changed signal from
 * ExamSessionModel reruns refresh(), which sets which buttons are enabled and the submit button's
 * text, icon, spinner and colour. The buttons only re-emit clicks; the form decides what they do.
 * paintEvent draws a hairline along the top edge.
 */
#include "presentation/features/exams/exam_taking/exam_footer.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/exam_taking/exam_session_model.h"
#include "widgets/icon_button.h"
#include "widgets/icons.h"
#include "widgets/spinner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

// The spinner is a child of the submit button, so it sits inside it.
ExamFooter::ExamFooter(const ExamSessionModel* session, QWidget* parent)
    : QWidget(parent), m_session(session), m_previous(new IconButton(AppIcon::arrowBack)),
      m_submit(new QPushButton), m_spinner(new Spinner(16, m_submit)), m_next(new IconButton(AppIcon::arrowForward))
{
    setObjectName(QStringLiteral("examFooter"));
    m_previous->setObjectName(QStringLiteral("previousQuestion"));
    m_previous->setToolTip(QStringLiteral("Previous"));
    m_next->setObjectName(QStringLiteral("nextQuestion"));
    m_next->setToolTip(QStringLiteral("Next"));
    m_submit->setObjectName(QStringLiteral("submitExam"));
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setFont(AppFonts::font(TextRole::button));
    m_submit->setMinimumSize(170, 46);
    m_spinner->setColor(AppColors::onAccent);
    m_spinner->hide();

    connect(m_previous, &IconButton::clicked, this, &ExamFooter::previousClicked);
    connect(m_next, &IconButton::clicked, this, &ExamFooter::nextClicked);
    connect(m_submit, &QPushButton::clicked, this, &ExamFooter::submitClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 14);
    layout->addWidget(m_previous);
    layout->addStretch();
    layout->addWidget(m_submit);
    layout->addStretch();
    layout->addWidget(m_next);

    connect(session, &ExamSessionModel::changed, this, &ExamFooter::refresh);
    // Runs once now, so the row is right before the first change arrives.
    refresh();
}

void ExamFooter::refresh()
{
    const bool submitting = m_session->isSubmitting();
    const bool allowed = m_session->canSubmitManually();
    const int index = m_session->currentIndex();
    // Previous is off on the first question and Next when index + 1 equals the count, as at index
    // 4 of 5; both rest while submitting.
    m_previous->setEnabled(index != 0 && !submitting);
    m_next->setEnabled(index + 1 != m_session->questionCount() && !submitting);

    const bool enabled = allowed && !submitting;
    m_submit->setEnabled(enabled);
    if (submitting) {
        m_submit->setText(QStringLiteral("Submitting..."));
        m_submit->setIcon(QIcon());
    } else if (allowed) {
        m_submit->setText(QStringLiteral("Submit"));
        // The send arrow pointing up.
        QPixmap arrow = Icons::pixmap(AppIcon::send, 18, AppColors::onAccent, devicePixelRatioF());
        // The pixmap is made at the screen's device pixel ratio, then rotated a quarter turn.
        m_submit->setIcon(QIcon(arrow.transformed(QTransform().rotate(-90))));
    } else {
        m_submit->setText(QStringLiteral("Not yet..."));
        m_submit->setIcon(QIcon());
    }
    m_submit->setLayoutDirection(Qt::RightToLeft);   // the icon after the label
    m_spinner->setVisible(submitting);
    // Placed 14 px in and centred on the button's minimum height: (46 - 16) / 2 = 15.
    m_spinner->move(14, (m_submit->minimumHeight() - 16) / 2);
    Look::setButton(m_submit, ButtonVariant::filled, ButtonShape::examSubmit, enabled ? Accent::emerald : Accent::neutral);
}

void ExamFooter::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The hairline colour comes from the theme at paint time, so a palette change needs a repaint.
    if (event->type() == QEvent::PaletteChange)
        update();
}

void ExamFooter::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setPen(QPen(theme.glassBorder(), 1));
    // At y 0.5 the 1 px line covers exactly the top pixel row instead of blending over two.
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}
