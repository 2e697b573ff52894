/*
 * Assembles the exam-taking page: timer bar, question navigator, a pager of question cards and the
 * footer, all reading one ExamSessionModel the form owns. Chip clicks, swipes and footer arrows
 * all funnel into goToQuestion, which moves the model, pager and navigator together. Submitting
 * goes through a confirmation dialog over a blurred form; the model then reports success, shown as
 * a dialog that pops the page, or failure, shown in a message bar.
 */
#include "presentation/features/exams/exam_taking/exam_form.h"

#include "widgets/theme/metrics.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/exam_taking/exam_dialogs.h"
#include "presentation/features/exams/exam_taking/exam_footer.h"
#include "presentation/features/exams/exam_taking/exam_timer_bar.h"
#include "presentation/features/exams/exam_taking/question_card.h"
#include "presentation/features/exams/exam_taking/question_navigator.h"
#include "presentation/features/exams/exam_taking/question_pager.h"
#include "presentation/features/exams/taking/math_keyboard_dialog.h"

#include <QGraphicsBlurEffect>
#include <QTimer>
#include <QVBoxLayout>

ExamForm::ExamForm(const QString& examId, const QList<CourseQuestion>& questions, const QDateTime& endTime,
                   ExamSessionModel::Clock now, QWidget* parent)
    : QWidget(parent), m_session(new ExamSessionModel(examId, questions, endTime, std::move(now), this)),
      m_cards(questions.size(), nullptr), m_timerBar(new ExamTimerBar(m_session)), m_navigator(new QuestionNavigator(m_session)),
      m_pager(new QuestionPager(int(questions.size()), [this](int index) {
          // A card is built only when the pager first needs its page; it is recorded in m_cards at
          // its index, which start all null, and its math requests come to this form.
          auto* card = new QuestionCard(m_session, index);
          m_cards[index] = card;
          connect(card, &QuestionCard::mathRequested, this, &ExamForm::showMathDialog);
          return card;
      })),
      m_footer(new ExamFooter(m_session))
{
    setObjectName(QStringLiteral("examForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::xxs);
    layout->addWidget(m_timerBar);
    layout->addWidget(m_navigator);
    layout->addWidget(m_pager, 1);
    layout->addWidget(m_footer);

    connect(m_navigator, &QuestionNavigator::chipClicked, this, &ExamForm::goToQuestion);
    connect(m_pager, &QuestionPager::swiped, this, &ExamForm::goToQuestion);
    connect(m_footer, &ExamFooter::previousClicked, this, [this] { goToQuestion(m_session->currentIndex() - 1); });
    connect(m_footer, &ExamFooter::nextClicked, this, [this] { goToQuestion(m_session->currentIndex() + 1); });
    connect(m_footer, &ExamFooter::submitClicked, this, &ExamForm::submitExam);
    connect(m_session, &ExamSessionModel::submitted, this, &ExamForm::submitted);
    connect(m_session, &ExamSessionModel::submitFailed, this,
            [this](const QString& message) { MessageBar::showError(this, message); });
    // A submission that starts while the confirmation is open (the deadline)
    // closes it: there is nothing left to confirm.
    connect(m_session, &ExamSessionModel::changed, this, [this] {
        if (m_session->isSubmitting() && m_confirmation)
            m_confirmation->reject();
    });
    // The countdown starts after every connection is made.
    m_session->startCountdown();
}

QuestionCard* ExamForm::card(int index) const
{
    // Null for an index out of range and for a card the pager has not built.
    return index >= 0 && index < m_cards.size() ? m_cards.at(index) : nullptr;
}

void ExamForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_centredOnce) {
        m_centredOnce = true;
        // Runs once, from the event loop after the first show, to centre the navigator on the
        // current chip.
        QTimer::singleShot(0, this, [this] { m_navigator->scrollToCenter(m_session->currentIndex()); });
    }
}

void ExamForm::goToQuestion(int index)
{
    // Out-of-range indexes are ignored, so Previous from question 0 asks for -1 and nothing
    // happens.
    if (index < 0 || index >= m_session->questionCount())
        return;
    m_session->setCurrentIndex(index);
    m_pager->showPage(index);
    m_navigator->scrollToCenter(index);
}

void ExamForm::submitExam()
{
    // A second click while a confirmation is open, or during a submission, opens nothing.
    if (m_session->isSubmitting() || m_confirmation)
        return;
    auto* dialog = new SubmitConfirmationDialog(m_session->answeredCount(), m_session->questionCount(), this);
    m_confirmation = dialog;
    setBlurred(true);
    Dialogs::show(this, dialog).then(this, [this](int result) {
        setBlurred(false);
        // Guarded: a submission already under way (the deadline passed while
        // the dialog was open) is not sent twice.
        if (result == QDialog::Accepted)
            m_session->submit();
    });
}

void ExamForm::setBlurred(bool blurred)
{
    if (!blurred) {
        // QWidget deletes the effect it replaces, so each blur is made anew and none is kept.
        setGraphicsEffect(nullptr);
        return;
    }
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(8);
    setGraphicsEffect(blur);
}

void ExamForm::showMathDialog(const QString& questionId)
{
    MathKeyboardDialog::ask(this, QString()).then(this, [this, questionId](const std::optional<QString>& tex) {
        // A cancelled or empty entry inserts nothing; otherwise the first built card with that
        // question id gets the TeX.
        if (!tex || tex->isEmpty())
            return;
        for (QuestionCard* card : std::as_const(m_cards)) {
            if (card && card->question().id() == questionId) {
                card->insertMath(*tex);
                return;
            }
        }
    });
}

void ExamForm::submitted()
{
    // Whatever closes the success dialog, the page is popped when the navigator can pop.
    Dialogs::show(this, new SubmittedDialog).then(this, [this](int) {
        if (Navigator* navigator = Navigator::find(this); navigator && navigator->canPop())
            navigator->pop();
    });
}
