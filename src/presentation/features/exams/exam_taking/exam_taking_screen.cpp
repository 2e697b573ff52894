#include "presentation/features/exams/exam_taking/exam_taking_screen.h"

#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/exam_taking/exam_form.h"
#include "widgets/screen_title_bar.h"
#include "widgets/spinner.h"
#include "widgets/themed_label.h"
#include "widgets/backdrop.h"

#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

ExamTakingScreen::ExamTakingScreen(const QString& examId, ExamSession::Clock now, QWidget* parent)
    : QWidget(parent), m_model(examId, std::move(now)), m_stack(new QStackedLayout), m_spinner(new Spinner(36)),
      m_titleBar(new ScreenTitleBar(QStringLiteral("Exam"))), m_message(new ThemedLabel(QString(), TextTone::error)),
      m_content(new QWidget)
{
    setObjectName(QStringLiteral("examTakingScreen"));
    m_spinner->setObjectName(QStringLiteral("loading"));
    m_spinner->setColor(AppColors::primary);
    m_spinner->setLineWidth(3);
    m_titleBar->setBack([this] {
        if (Navigator* navigator = Navigator::find(this); navigator && navigator->canPop())
            navigator->pop();
    });
    m_message->setObjectName(QStringLiteral("examMessage"));
    m_message->setFont(AppFonts::font(FontTokens::statusMessage));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);

    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(m_spinner, 0, Qt::AlignCenter);

    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(m_titleBar);
    contentLayout->addWidget(m_message, 1);

    m_stack->addWidget(loading);
    m_stack->addWidget(m_content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_stack);

    connect(&m_model, &ExamTakingModel::changed, this, &ExamTakingScreen::render);
    render();
    m_model.fetchExam();
}

void ExamTakingScreen::render()
{
    if (m_model.isLoading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    m_stack->setCurrentWidget(m_content);
    if (m_model.errorMessage()) {
        m_titleBar->setTitle(QStringLiteral("Exam"));
        m_message->setText(*m_model.errorMessage());
        m_message->show();
        return;
    }
    if (m_form)
        return;
    const QString title = m_model.exam()->title().value_or(QString());
    m_titleBar->setTitle(title.isEmpty() ? QStringLiteral("Exam") : title);
    m_message->hide();
    m_form = new ExamForm(m_model.examId(), m_model.exam()->questions(), *m_model.deadline(), m_model.clock());
    static_cast<QVBoxLayout*>(m_content->layout())->addWidget(m_form, 1);
}

void ExamTakingScreen::paintEvent(QPaintEvent*)
{
    paintBackdrop(this);
}
