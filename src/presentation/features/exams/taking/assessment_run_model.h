#pragma once

#include "core/async/task.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/assessment_progress_store.h"
#include "domain/records/assessment_question.h"
#include "domain/records/assessment_submission.h"
#include "services/assessment_questions_client.h"
#include "services/assessment_submissions_client.h"
#include "services/assignments_client.h"

#include <QMap>
#include <QRandomGenerator>

#include <functional>
#include <optional>

class KeyValueStore;

// How an assessment run is opened: which of the four optional fields are
// given decides the mode (placement test when neither question field is).
struct AssessmentRunOptions {
    std::optional<AssessmentQuestion> previewQuestion;
    std::optional<QList<AssessmentQuestion>> practiceQuestions;
    std::optional<QString> assignmentId;
    // Called after the server accepted the assignment's completion.
    std::function<void()> onCompleted;
};

// A message the screen shows in its message bar.
struct RunMessage {
    enum class Kind { error, warning, simplifyHint };
    Kind kind = Kind::error;
    QString text;
    int durationMs = 4000;   // 0: until closed or replaced

    bool operator==(const RunMessage&) const = default;
};

// The whole state and flow of an assessment run, without widgets: the
// registration of a placement test, the questions one after the other with
// their answer lists (encoded per type, see loadQuestion), grading, the
// score, the end of the run in each mode, and the placement test's stored
// progress. The screen and its pages are views over it; the answer inputs
// change it through the AnswerInputContext interface.
class AssessmentRunModel : public AnswerInputContext {
    Q_OBJECT

public:
    enum Phase { registration = 1, test = 2, results = 3 };

    // A placement test restores a stored run at once (see restoreProgress).
    AssessmentRunModel(AssessmentRunOptions options, KeyValueStore& store, QObject* parent = nullptr);
    ~AssessmentRunModel() override;

    // The mode tests.
    bool isPreview() const { return m_options.previewQuestion.has_value(); }
    bool isPlacementTest() const { return !m_options.previewQuestion && !m_options.practiceQuestions; }
    bool isAssignment() const { return m_options.assignmentId.has_value(); }

    int phase() const { return m_phase; }
    // The back action is refused in the placement test's test phase.
    bool canGoBack() const { return !(isPlacementTest() && m_phase == test); }
    static inline const QString backRefusedText = QStringLiteral("You cannot go back during the assessment test.");
    // Once the server has refused the finished test, the student may leave it
    // after all (the screen asks first), so that a test the server will never
    // take cannot hold its student for good; leaving clears the stored run.
    bool canLeaveRefusedTest() const { return isPlacementTest() && m_phase == test && m_finishRefused; }
    void leaveRefusedTest();
    static inline const QString leaveRefusedTitle = QStringLiteral("Result Not Accepted");
    static inline const QString leaveRefusedText = QStringLiteral(
        "The server did not accept your test result, so this test has not been recorded. If you leave now, "
        "your answers on this computer will be cleared.");

    // Registration.
    QString name() const { return m_name; }
    QString whatsapp() const { return m_whatsapp; }
    int selectedGrade() const { return m_selectedGrade; }
    void setName(const QString& name) { m_name = name; }
    void setWhatsapp(const QString& number) { m_whatsapp = number; }
    void setSelectedGrade(int grade);
    bool isLoading() const { return m_isLoading; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    static std::optional<QString> nameProblem(const QString& name);
    static std::optional<QString> whatsappProblem(const QString& number);

    // The run.
    const QList<AssessmentQuestion>& questions() const { return m_questions; }
    int questionCount() const { return int(m_questions.size()); }
    bool isLastQuestion() const { return m_currentIndex >= questionCount() - 1; }
    int score() const { return m_score; }
    bool isSubmitting() const { return m_isSubmitting; }
    const QMap<int, QStringList>& selectedAnswers() const { return m_selectedAnswers; }
    const QMap<int, bool>& feedback() const { return m_feedback; }
    QString currentCelebration() const { return m_currentCelebration; }
    // score / questions × 100; 0 without questions; not capped.
    double percentage() const;

    // The random source of shuffles, sounds and celebrations (seeded in tests).
    void setRandomGenerator(const QRandomGenerator& random) { m_random = random; }

    // "Start Test": validates, checks the number, fetches the grade's questions.
    Task<void> startTest();
    // Prepares the answer state of question i as it is shown.
    void loadQuestion(int i);
    // "Submit Answer".
    void submitAnswer();
    // "Next Question" / "Finish Assessment".
    Task<void> nextQuestion();

    // AnswerInputContext.
    const AssessmentQuestion& currentQuestion() const override;
    int currentIndex() const override { return m_currentIndex; }
    QStringList currentAnswers() const override { return m_selectedAnswers.value(m_currentIndex); }
    bool hasSubmitted() const override { return m_hasSubmitted; }
    std::optional<bool> currentFeedback() const override;
    const QList<QuestionOption>& orderingOptions() const override { return m_orderingOptions; }
    const QList<QuestionOption>& matchingRightOptions() const override { return m_matchingRightOptions; }
    const QList<LineState>& geometryLines() const override { return m_geometryLines; }
    void setCurrentAnswers(const QStringList& answers) override;
    void setCurrentAnswerEntry(int j, const QString& text) override;
    void moveOrderingOption(int from, int to) override;
    void moveMatchingRightOption(int from, int to) override;
    void setGeometryLines(const QList<LineState>& lines, const QStringList& answers) override;

    // The starting position of line k of a geometric question.
    static LineState startingLine(int k);

    // Sends a finished test that an earlier run could not deliver; see the
    // source. Finishes when the attempt is over.
    static Task<void> resendPendingSubmission(KeyValueStore& store, QObject* context);

Q_SIGNALS:
    // Another question is shown (or the question list changed): the answer
    // area is built anew.
    void questionChanged();
    void messageRequested(const RunMessage& message);
    // After a grading: the sound to play ("sound/right-answer-1.mp3") and whether the answer was right.
    void answerGraded(bool correct, const QString& soundName);

private:
    void changed();
    void enterMode();
    void restoreProgress();
    void loadQuestionForResume(int i);
    Task<void> finalizeAssessment();
    Task<void> submitPlacementTest();
    void finishPlacementTest();
    AssessmentSubmission buildSubmission() const;

    // Saving is coalesced to one change of the store per turn of the event
    // loop (the keys that changed, written together); clearing drops a save
    // not yet written and closes the store to saves until a new run starts.
    void saveProgress();
    void writeProgress();
    void clearSavedProgress();

    AssessmentRunOptions m_options;
    AssessmentProgressStore m_store;
    AssessmentQuestionsClient m_questionsClient;
    AssessmentSubmissionsClient m_submissionsClient;
    AssignmentsClient m_assignmentsClient;

    int m_phase = registration;
    QString m_name;
    QString m_whatsapp;
    int m_selectedGrade = 1;
    QList<AssessmentQuestion> m_questions;
    int m_currentIndex = 0;
    bool m_isSubmitting = false;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    QMap<int, QStringList> m_selectedAnswers;
    QMap<int, bool> m_feedback;
    bool m_hasSubmitted = false;
    int m_score = 0;
    QString m_currentCelebration = QStringLiteral("assets/image/celebration.json");
    QList<QuestionOption> m_orderingOptions;
    QList<QuestionOption> m_matchingRightOptions;
    QList<LineState> m_geometryLines;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};

    bool m_saveScheduled = false;
    bool m_progressClosed = false;
    bool m_finishRefused = false;
};
