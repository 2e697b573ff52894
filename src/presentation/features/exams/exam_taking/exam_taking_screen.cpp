/*
 * Shows the taking model's state through an AsyncView and, once the exam has loaded without an
 * error, builds the exam form inside the view's content. render runs at construction and on each
 * changed of the model; the fetch starts only after the first render has shown the loading state.
 */
#include "presentation/features/exams/exam_taking/exam_taking_screen.h"

#include "presentation/features/exams/exam_taking/exam_form.h"
#include "widgets/async_view.h"
#include "widgets/themed_label.h"

#include <QVBoxLayout>

ExamTakingScreen::ExamTakingScreen(const QString& examId, ExamSessionModel::Clock now, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Exam"), .maxWidth = QWIDGETSIZE_MAX, .sideMargin = 0}, parent),
      m_model(examId, std::move(now)), m_view(new AsyncView(new QWidget))
{
    setObjectName(QStringLiteral("examTakingScreen"));
    m_view->errorLabel()->setObjectName(QStringLiteral("examMessage"));
    auto* formPlace = new QVBoxLayout(m_view->content());
    formPlace->setContentsMargins(0, 0, 0, 0);
    setBody(m_view);

    connect(&m_model, &ExamTakingModel::changed, this, &ExamTakingScreen::render);
    render();
    m_model.fetchExam();
}

void ExamTakingScreen::render()
{
    m_view->showState(m_model.isLoading(), m_model.errorMessage(), false);
    // The form is made at most once, so a later changed leaves it in place with its answers and
    // countdown.
    if (m_model.isLoading() || m_model.errorMessage() || m_form)
        return;
    // A missing or empty title falls back to "Exam".
    const QString title = m_model.exam()->title().value_or(QString());
    titleBar()->setTitle(title.isEmpty() ? QStringLiteral("Exam") : title);
    // The deadline is present here because the model sets it together with the exam.
    m_form = new ExamForm(m_model.examId(), m_model.exam()->questions(), *m_model.deadline(), m_model.clock());
    m_view->content()->layout()->addWidget(m_form);
}
