#pragma once

#include "presentation/features/exams/exam_taking/exam_dialogs.h"
#include "presentation/features/exams/exam_taking/exam_session_model.h"

#include <QPointer>
#include <QWidget>

class ExamFooter;
class ExamTimerBar;
class QuestionCard;
class QuestionNavigator;
class QuestionPager;

// The exam being answered: the timer bar, the question chips, one page per
// question and the footer, over an ExamSessionModel that counts down from the
// moment the form is made. It submits by hand through the confirmation, by
// itself at the deadline, and leaves the screen after "Submitted!".
class ExamForm : public QWidget {
    Q_OBJECT

public:
    ExamForm(const QString& examId, const QList<CourseQuestion>& questions, const QDateTime& endTime,
             ExamSessionModel::Clock now = {}, QWidget* parent = nullptr);

    ExamSessionModel& session() { return *m_session; }
    ExamTimerBar* timerBar() const { return m_timerBar; }
    QuestionNavigator* navigator() const { return m_navigator; }
    QuestionPager* pager() const { return m_pager; }
    ExamFooter* footer() const { return m_footer; }
    // The card of question `index` once its page has been built.
    QuestionCard* card(int index) const;
    SubmitConfirmationDialog* confirmation() const { return m_confirmation; }

    // Moves to question `index`: the pages slide, the chip comes to the middle.
    void goToQuestion(int index);
    // The footer's submit: the confirmation, unless a submission is under way.
    void submitExam();
    // Asks for a formula and puts it into the short answer of `questionId`.
    void showMathDialog(const QString& questionId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submitted();
    void setBlurred(bool blurred);

    ExamSessionModel* m_session;
    QList<QuestionCard*> m_cards;   // before the pager, which builds the first card
    ExamTimerBar* m_timerBar;
    QuestionNavigator* m_navigator;
    QuestionPager* m_pager;
    ExamFooter* m_footer;
    QPointer<SubmitConfirmationDialog> m_confirmation;
    bool m_centredOnce = false;
};
