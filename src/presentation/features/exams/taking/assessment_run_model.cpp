/*
 * Runs one assessment from registration through its questions to the results, in one of three
 * modes chosen at construction: a single preview question, a practice list, or a run restored from
 * the progress store. The answer to each question is kept as a list of strings in
 * m_selectedAnswers, keyed by question index. For ordering and matching questions the answer is
 * the record positions of the options as currently shown, so every move of an option rewrites it.
 * submitAnswer grades the current answer, adds the question's marks to the score and records the
 * feedback. nextQuestion moves to the next question or ends the run. An assignment run sends its
 * score to the assignments client, and a placement test sends its submission or keeps it for
 * resendPendingSubmission. Progress is saved only for a placement test, and each save is put off
 * to a zero-delay timer so that several changes in one pass of the event loop produce one write.
 */
#include "presentation/features/exams/taking/assessment_run_model.h"

#include "platform/media/feedback_assets.h"
#include "platform/media/random_pick.h"
#include "domain/checking/answer_grading.h"
#include "domain/records/assessment_question_rules.h"

#include <QDebug>
#include <QTimer>

#include <limits>

namespace {

// The %1 is filled with the grade the user asked for.
const QString noQuestionsText = QStringLiteral("No questions available for Grade %1 yet. Please contact admin.");
const QString fetchFailedText = QStringLiteral("Failed to fetch assessment questions. Try again later.");
const QString networkErrorText = QStringLiteral("Network connection error. Please try again.");
const QString takenText = QStringLiteral("you already taken the test");
const QString submitFailedText = QStringLiteral("Failed to submit test results. Please check connection.");
const QString offlineFinishText = QStringLiteral("Network error saving results. Attempting client-side override...");

template <typename T>
void shuffle(QList<T>& items, QRandomGenerator& random)
{
    // Fisher–Yates: from the last index down, each item is swapped with one at a random index from
    // 0 to i, so every order is equally likely; an empty or one-item list stays as it is.
    for (qsizetype i = items.size() - 1; i > 0; --i)
        items.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));
}

// For each shown item, its position among `records`, each record taken at
// most once, in list order; none when an item matches no record left.
std::optional<QStringList> positionsOf(const QList<QuestionOption>& shown, const QList<QuestionOption>& records)
{
    // The taken flags keep equal records apart: with records [A, A, B] and shown [A, B, A] the
    // positions are "0", "2", "1".
    QList<bool> taken(records.size(), false);
    QStringList positions;
    for (const QuestionOption& item : shown) {
        qsizetype found = -1;
        for (qsizetype k = 0; k < records.size() && found < 0; ++k) {
            if (!taken[k] && records[k] == item)
                found = k;
        }
        if (found < 0)
            return std::nullopt;
        taken[found] = true;
        positions.append(QString::number(found));
    }
    return positions;
}

// The positions 0 … count−1 in a fresh random order, with the items they name.
QStringList shuffledPositions(const QList<QuestionOption>& records, QList<QuestionOption>& shown,
                              QRandomGenerator& random)
{
    // With records [A, B, C] and an order of [2, 0, 1], shown becomes [C, A, B] and the positions
    // are "2", "0", "1"; anything already in shown is replaced.
    QList<int> order(records.size());
    for (int k = 0; k < order.size(); ++k)
        order[k] = k;
    shuffle(order, random);
    shown.clear();
    QStringList positions;
    for (int k : order) {
        shown.append(records[k]);
        positions.append(QString::number(k));
    }
    return positions;
}

// The score after a right answer worth `marks`: a question counts for at
// most maxQuestionMarks either way, and the sum stays within an int.
int scoreWith(int score, qint64 marks)
{
    constexpr qint64 maxQuestionMarks = 1000;
    // A score of 5 with marks of 5000 gives 1005, because the marks are capped at 1000. Negative
    // marks lower the score by at most 1000.
    const qint64 sum = qint64(score) + qBound(-maxQuestionMarks, marks, maxQuestionMarks);
    return int(qBound(qint64(std::numeric_limits<int>::min()), sum, qint64(std::numeric_limits<int>::max())));
}

QStringList emptyTexts(qsizetype count) { return QStringList(count, QString()); }

// The entries a question of a type filled when shown starts with; none for
// the types whose list grows while answering.
std::optional<QStringList> startingEntries(const AssessmentQuestion& question)
{
    switch (question.type()) {
    case QuestionType::matrixMcq:
        return emptyTexts(question.options().size());
    case QuestionType::matrixInput: {
        qsizetype cells = 0;
        for (const QuestionOption& row : question.options()) {
            // A row with no "text" key is read as an empty matrix, so it adds no cells.
            const QString text = row.json().contains(QStringLiteral("text")) ? row.text() : QStringLiteral("[]");
            for (const MatrixCell& cell : QuestionStorage::matrixRowCells(text))
                cells += cell.isInput() ? 1 : 0;
        }
        return emptyTexts(cells);
    }
    case QuestionType::equation: {
        qsizetype tags = 0;
        // Equation questions get one entry per input tag, counted across all options; statement
        // dropdowns below count dropdown tags in the same way.
        for (const QuestionOption& option : question.options())
            tags += InlineTags::inputTags(option.text()).size();
        return emptyTexts(tags);
    }
    case QuestionType::statementDropdown: {
        qsizetype tags = 0;
        for (const QuestionOption& option : question.options())
            tags += InlineTags::dropdownTags(option.text()).size();
        return emptyTexts(tags);
    }
    case QuestionType::inlineSelect:
        // Inline selects take their dropdown tags from the question text itself, not from the
        // options.
        return emptyTexts(InlineTags::dropdownTags(question.questionText()).size());
    case QuestionType::mcqSingle:
    case QuestionType::mcqMulti:
    case QuestionType::shortAnswer:
    case QuestionType::ordering:
    case QuestionType::matching:
    case QuestionType::geometric:
    case QuestionType::unknown:
        return std::nullopt;
    }
    return std::nullopt;
}

QList<LineState> startingLines(const AssessmentQuestion& question)
{
    QList<LineState> lines;
    // The stored line count is kept between 0 and 100, and line k starts at startingLine(k).
    const qint64 count = qBound(qint64(0), question.geometryLinesCount(), qint64(100));
    for (int k = 0; k < count; ++k)
        lines.append(AssessmentRunModel::startingLine(k));
    return lines;
}

} // namespace

AssessmentRunModel::AssessmentRunModel(AssessmentRunOptions options, KeyValueStore& store, QObject* parent)
    : AnswerInputContext(parent), m_options(std::move(options)), m_store(store), m_questionsClient(this),
      m_submissionsClient(this), m_assignmentsClient(this)
{
    // The mode is chosen here, so a stored placement run is already restored once the constructor
    // returns.
    enterMode();
}

AssessmentRunModel::~AssessmentRunModel()
{
    // A save still waiting for its turn is written now: leaving the screen
    // loses nothing.
    if (m_saveScheduled)
        writeProgress();
}

void AssessmentRunModel::enterMode()
{
    // A preview question takes precedence over a practice list, and only when neither is given is
    // stored progress read.
    if (m_options.previewQuestion) {
        m_questions = {*m_options.previewQuestion};
        m_currentIndex = 0;
        m_phase = test;
        loadQuestion(0);
    } else if (m_options.practiceQuestions) {
        m_questions = *m_options.practiceQuestions;
        m_currentIndex = 0;
        m_phase = test;
        loadQuestion(0);
    } else {
        restoreProgress();
    }
}

void AssessmentRunModel::setSelectedGrade(int grade)
{
    // Out-of-range grades are clamped: 0 becomes 1 and 15 becomes 12.
    m_selectedGrade = qBound(1, grade, 12);
    changed();
}

std::optional<QString> AssessmentRunModel::nameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter your name");
    return std::nullopt;
}

std::optional<QString> AssessmentRunModel::whatsappProblem(const QString& number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Please enter your WhatsApp number");
    // Only the length of the trimmed text is checked, so "1234567" is refused while any eight
    // characters pass.
    if (trimmed.size() < 8)
        return QStringLiteral("Please enter a valid phone number");
    return std::nullopt;
}

double AssessmentRunModel::percentage() const
{
    // The score is divided by the number of questions, not by the total marks: a score of 3 on 4
    // questions gives 75.
    return m_questions.isEmpty() ? 0.0 : double(m_score) / double(m_questions.size()) * 100.0;
}

const AssessmentQuestion& AssessmentRunModel::currentQuestion() const
{
    // An index out of range gets a default question, so callers always receive a reference they
    // can read.
    static const AssessmentQuestion none;
    if (m_currentIndex < 0 || m_currentIndex >= m_questions.size())
        return none;
    return m_questions.at(m_currentIndex);
}

std::optional<bool> AssessmentRunModel::currentFeedback() const
{
    const auto it = m_feedback.constFind(m_currentIndex);
    if (it == m_feedback.constEnd())
        return std::nullopt;
    return *it;
}

LineState AssessmentRunModel::startingLine(int k)
{
    // Line k is placed lower and shorter as k grows: k=0 runs from (0.15, 0.82) to (0.85, 0.82),
    // and k=1 from (0.20, 0.90) to (0.80, 0.90). Both optional fields start empty.
    return LineState{QPointF(0.15 + 0.05 * k, 0.82 + 0.08 * k), std::nullopt, QPointF(0.85 - 0.05 * k, 0.82 + 0.08 * k),
                     std::nullopt};
}

void AssessmentRunModel::changed() { Q_EMIT stateChanged(); }

// ---- registration ---------------------------------------------------------

Task<void> AssessmentRunModel::startTest()
{
    // A second press while a check is running, or an invalid name or number, returns at once and
    // sends no request.
    if (m_isLoading || nameProblem(m_name) || whatsappProblem(m_whatsapp))
        return Task<void>::ready();
    m_isLoading = true;
    m_errorMessage.reset();
    changed();

    // The grade is copied now, so a change made during the requests does not alter which grade's
    // questions are fetched or named in the message.
    const int grade = m_selectedGrade;
    auto fail = [this](const QString& message) {
        m_errorMessage = message;
        m_isLoading = false;
        changed();
    };
    // The phone check comes first, and questions are fetched only when it succeeds and the number
    // is not yet used. Every failure path goes through fail, which clears the loading state and
    // shows its message.
    return m_submissionsClient.isPhoneTaken(m_whatsapp.trimmed())
        .then(this, [this, grade, fail](const ApiResult<bool>& taken) -> Task<void> {
            if (!taken.ok()) {
                qDebug().noquote() << QStringLiteral("Phone check failed: ") + taken.error().detail;
                fail(networkErrorText);
                return Task<void>::ready();
            }
            if (taken.value()) {
                fail(takenText);
                return Task<void>::ready();
            }
            return m_questionsClient.byGrade(grade)
                .then(this, [this, grade, fail](const ApiResult<QList<AssessmentQuestion>>& questions) {
                    if (!questions.ok()) {
                        fail(FailureWording{.refusal = fetchFailedText, .readsMessage = false, .error = networkErrorText}
                                 .of(questions.error()));
                        return;
                    }
                    if (questions.value().isEmpty()) {
                        fail(noQuestionsText.arg(grade));
                        return;
                    }
                    // The state of any earlier run is reset before the first question is prepared.
                    // Clearing m_progressClosed lets saves happen again after an earlier run
                    // closed them, and the first save follows.
                    m_questions = questions.value();
                    m_currentIndex = 0;
                    m_selectedAnswers.clear();
                    m_feedback.clear();
                    m_hasSubmitted = false;
                    m_score = 0;
                    loadQuestion(0);
                    m_phase = test;
                    m_isLoading = false;
                    m_progressClosed = false;
                    changed();
                    Q_EMIT questionChanged();
                    saveProgress();
                });
        });
}

// ---- questions ------------------------------------------------------------

void AssessmentRunModel::loadQuestion(int i)
{
    // Indices outside the list are ignored.
    if (m_questions.isEmpty() || i < 0 || i >= m_questions.size())
        return;
    const AssessmentQuestion& question = m_questions.at(i);
    const QuestionType type = question.type();
    // The shown options are shuffled and the answer starts as their record positions, so an order
    // the user leaves untouched is already an answer. Geometric questions start with fresh lines
    // and an empty answer. Types with fixed entries start with empty texts, and choice and
    // short-answer questions keep whatever answer they had.
    if (type == QuestionType::ordering) {
        m_selectedAnswers[i] = shuffledPositions(question.options(), m_orderingOptions, m_random);
    } else if (type == QuestionType::matching) {
        m_selectedAnswers[i] = shuffledPositions(question.rightOptions(), m_matchingRightOptions, m_random);
    } else if (type == QuestionType::geometric) {
        m_geometryLines = startingLines(question);
        m_selectedAnswers[i] = {};
    } else if (const std::optional<QStringList> entries = startingEntries(question)) {
        m_selectedAnswers[i] = *entries;
    }
    changed();
}

void AssessmentRunModel::loadQuestionForResume(int i)
{
    // Unlike loadQuestion, this keeps the stored answers and links the stored shown lists back to
    // the question's records. Geometric lines are not stored, so they start over while their
    // answer stays.
    if (m_questions.isEmpty() || i < 0 || i >= m_questions.size())
        return;
    const AssessmentQuestion& question = m_questions.at(i);
    const QuestionType type = question.type();
    auto relink = [&](QList<QuestionOption>& shown, const QList<QuestionOption>& records) {
        // Items that match no record (an edited store) are shown afresh.
        std::optional<QStringList> positions = shown.isEmpty() ? std::nullopt : positionsOf(shown, records);
        if (!positions) {
            m_selectedAnswers[i] = shuffledPositions(records, shown, m_random);
            return;
        }
        QList<QuestionOption> linked;
        // The shown list is rebuilt from the records themselves, so it holds the question's
        // current option objects.
        for (const QString& position : *positions)
            linked.append(records.at(position.toInt()));
        shown = linked;
        if (!m_selectedAnswers.contains(i))
            m_selectedAnswers[i] = *positions;
    };
    if (type == QuestionType::ordering) {
        relink(m_orderingOptions, question.options());
    } else if (type == QuestionType::matching) {
        relink(m_matchingRightOptions, question.rightOptions());
    } else if (type == QuestionType::geometric) {
        m_geometryLines = startingLines(question);
        if (!m_selectedAnswers.contains(i))
            m_selectedAnswers[i] = {};
    }
}

void AssessmentRunModel::submitAnswer()
{
    if (m_questions.isEmpty() || m_hasSubmitted || m_currentIndex >= m_questions.size())
        return;
    const AssessmentQuestion& question = currentQuestion();
    const QStringList answers = currentAnswers();
    // An empty answer is never passed to the grader; a default Grading takes its place.
    const AnswerChecker::Grading grading =
        answers.isEmpty() ? AnswerChecker::Grading{}
                          : AnswerChecker::gradeAnswer(question.type(), answers, question.correctAnswers());
    if (grading.outcome == AnswerChecker::Grading::Outcome::NoAnswer) {
        Q_EMIT messageRequested({RunMessage::Kind::warning, QStringLiteral("Please select or write an answer first!"), 4000});
        return;
    }
    // A simplify hint leaves the question unsubmitted, so the user can change the answer and
    // submit again; the message is given a duration of 0.
    if (grading.outcome == AnswerChecker::Grading::Outcome::SimplifyHint) {
        Q_EMIT messageRequested({RunMessage::Kind::simplifyHint, QStringLiteral("Almost there! Please simplify your answer."), 0});
        return;
    }
    // The feedback and the submitted flag are set before the save below, so the stored progress
    // includes the grading.
    m_feedback[m_currentIndex] = grading.correct;
    m_hasSubmitted = true;
    if (grading.correct) {
        m_score = scoreWith(m_score, question.marks());
        m_currentCelebration = pickUniformly(FeedbackAssets::celebrationAnimations(), m_random);
    }
    changed();
    saveProgress();
    const QStringList& sounds =
        grading.correct ? FeedbackAssets::rightAnswerSounds() : FeedbackAssets::wrongAnswerSounds();
    Q_EMIT answerGraded(grading.correct, pickUniformly(sounds, m_random));
}

Task<void> AssessmentRunModel::nextQuestion()
{
    // Moving on needs a submitted answer, no submission in progress, and the test phase.
    if (!m_hasSubmitted || m_isSubmitting || m_phase != test)
        return Task<void>::ready();
    // With 5 questions, indices 0 to 3 move forward and index 4 ends the run.
    if (m_currentIndex < m_questions.size() - 1) {
        ++m_currentIndex;
        m_hasSubmitted = false;
        loadQuestion(m_currentIndex);
        changed();
        Q_EMIT questionChanged();
        saveProgress();
        return Task<void>::ready();
    }
    return finalizeAssessment();
}

// ---- answer inputs --------------------------------------------------------

void AssessmentRunModel::setCurrentAnswers(const QStringList& answers)
{
    if (m_hasSubmitted || m_questions.isEmpty())
        return;
    m_selectedAnswers[m_currentIndex] = answers;
    changed();
    saveProgress();
}

void AssessmentRunModel::setCurrentAnswerEntry(int j, const QString& text)
{
    if (m_hasSubmitted || m_questions.isEmpty() || j < 0)
        return;
    QStringList answers = currentAnswers();
    // Missing entries are filled with empty strings: setting entry 3 of ["a"] to "x" gives ["a",
    // "", "", "x"].
    while (answers.size() <= j)
        answers.append(QString());
    answers[j] = text;
    setCurrentAnswers(answers);
}

void AssessmentRunModel::moveOrderingOption(int from, int to)
{
    if (m_hasSubmitted || from == to || from < 0 || to < 0 || from >= m_orderingOptions.size() ||
        to >= m_orderingOptions.size())
        return;
    m_orderingOptions.move(from, to);
    // After the move the answer is the record positions of the new order; if the shown items no
    // longer match the records, the answer becomes empty.
    setCurrentAnswers(positionsOf(m_orderingOptions, currentQuestion().options()).value_or(QStringList()));
}

void AssessmentRunModel::moveMatchingRightOption(int from, int to)
{
    if (m_hasSubmitted || from == to || from < 0 || to < 0 || from >= m_matchingRightOptions.size() ||
        to >= m_matchingRightOptions.size())
        return;
    m_matchingRightOptions.move(from, to);
    setCurrentAnswers(positionsOf(m_matchingRightOptions, currentQuestion().rightOptions()).value_or(QStringList()));
}

void AssessmentRunModel::setGeometryLines(const QList<LineState>& lines, const QStringList& answers)
{
    if (m_hasSubmitted || m_questions.isEmpty())
        return;
    m_geometryLines = lines;
    setCurrentAnswers(answers);
}

// ---- the end of the run ---------------------------------------------------

Task<void> AssessmentRunModel::finalizeAssessment()
{
    // An assignment always ends in results, whether or not the score was saved; onCompleted is
    // called only on success, and an error with empty wording is not logged.
    if (isAssignment()) {
        m_isSubmitting = true;
        changed();
        return m_assignmentsClient.complete(*m_options.assignmentId, m_score, questionCount())
            .then(this, [this](const ApiResult<Done>& done) {
                if (done.ok()) {
                    if (m_options.onCompleted)
                        m_options.onCompleted();
                } else if (const QString error = FailureWording{}.of(done.error()); !error.isEmpty()) {
                    qDebug().noquote() << QStringLiteral("Error saving assignment score: ") + error;
                }
                m_isSubmitting = false;
                m_phase = results;
                changed();
            });
    }
    if (isPlacementTest())
        return submitPlacementTest();
    // Preview and practice runs send nothing and go straight to results.
    m_phase = results;
    changed();
    return Task<void>::ready();
}

AssessmentSubmission AssessmentRunModel::buildSubmission() const
{
    QList<AssessmentAnswer> answers;
    // Each question gets one answer: its id only when it has one, its entries (an empty list if
    // none), and false feedback if it was never graded.
    for (int i = 0; i < m_questions.size(); ++i) {
        const AssessmentQuestion& question = m_questions.at(i);
        answers.append(AssessmentAnswer::create(question.hasId() ? std::optional<QString>(question.id()) : std::nullopt,
                                                m_selectedAnswers.value(i), m_feedback.value(i, false)));
    }
    return AssessmentSubmission::create(m_name, m_whatsapp, m_selectedGrade, m_score, questionCount(), answers);
}

Task<void> AssessmentRunModel::submitPlacementTest()
{
    m_isSubmitting = true;
    changed();
    const AssessmentSubmission submission = buildSubmission();
    // The submission is captured by value, so the one kept for later is exactly the one sent. On
    // success the test is finished. A refusal keeps the test phase and sets m_finishRefused. Any
    // other failure keeps the submission and finishes the test locally.
    return m_submissionsClient.submit(submission).then(this, [this, submission](const ApiResult<Done>& reply) {
        if (reply.ok()) {
            finishPlacementTest();
        } else if (reply.error().isRefused()) {
            m_finishRefused = true;
            Q_EMIT messageRequested({RunMessage::Kind::error, FailureWording{.refusal = submitFailedText}.of(reply.error()), 4000});
        } else {
            qDebug().noquote() << QStringLiteral("Error submitting the assessment: ") + reply.error().detail;
            Q_EMIT messageRequested({RunMessage::Kind::warning, offlineFinishText, 4000});
            // Kept, and sent when the application next starts.
            m_store.savePendingSubmission(submission);
            finishPlacementTest();
        }
        m_isSubmitting = false;
        changed();
    });
}

void AssessmentRunModel::leaveRefusedTest()
{
    // Stored progress is cleared only when canLeaveRefusedTest allows it.
    if (canLeaveRefusedTest())
        clearSavedProgress();
}

void AssessmentRunModel::finishPlacementTest()
{
    // The test is marked completed before its progress is cleared. No change signal is sent here;
    // submitPlacementTest sends it after this returns.
    m_store.markCompleted();
    clearSavedProgress();
    m_phase = results;
}

Task<void> AssessmentRunModel::resendPendingSubmission(KeyValueStore& store, QObject* context)
{
    AssessmentProgressStore progress(store);
    const std::optional<AssessmentSubmission> pending = progress.pendingSubmission();
    if (!pending) {
        // An unreadable leftover can never be sent.
        progress.removePendingSubmission();
        return Task<void>::ready();
    }
    // The client is parented to the context and removed with deleteLater once the reply arrives.
    auto* client = new AssessmentSubmissionsClient(context);
    // The store is captured by reference, so it has to outlive the reply.
    return client->submit(*pending).then(context, [&store, client](const ApiResult<Done>& reply) {
        client->deleteLater();
        // Only an unreachable server keeps the submission. A refusal is logged with its status and
        // then removed with the rest, so it is not sent again.
        if (!reply.ok() && reply.error().isUnreachable()) {
            qDebug().noquote() << QStringLiteral("The finished assessment is kept for later: ") + reply.error().detail;
            return;
        }
        if (!reply.ok())
            qDebug().noquote() << QStringLiteral("The server refused the finished assessment (status %1): %2")
                                      .arg(reply.error().status)
                                      .arg(reply.error().message.value_or(reply.error().detail));
        AssessmentProgressStore(store).removePendingSubmission();
    });
}

// ---- stored progress ------------------------------------------------------

void AssessmentRunModel::restoreProgress()
{
    const Result<std::optional<AssessmentProgress>> loaded = m_store.load();
    // On a load error nothing is restored and the phase is not set to test.
    if (!loaded.ok()) {
        qDebug().noquote() << QStringLiteral("Error loading assessment progress: ") + loaded.error();
        return;
    }
    if (!loaded.value())
        return;
    const AssessmentProgress& progress = *loaded.value();
    m_name = progress.name;
    m_whatsapp = progress.whatsapp;
    m_selectedGrade = progress.grade;
    m_questions = progress.questions;
    m_currentIndex = progress.currentIndex;
    m_score = progress.score;
    m_hasSubmitted = progress.hasSubmitted;
    m_selectedAnswers = progress.selectedAnswers;
    m_feedback = progress.feedback;
    m_orderingOptions = progress.orderingOptions;
    m_matchingRightOptions = progress.matchingRightOptions;
    // This comes after every field is restored, because it reads the restored answers and shown
    // lists.
    loadQuestionForResume(m_currentIndex);
    m_phase = test;
}

void AssessmentRunModel::saveProgress()
{
    // Only a placement test saves progress, nothing is saved after clearSavedProgress, and while a
    // save is already scheduled further calls are folded into it.
    if (!isPlacementTest() || m_progressClosed || m_saveScheduled)
        return;
    m_saveScheduled = true;
    // The timer uses this as its context, so it never fires after the model is gone; the
    // destructor writes any save still waiting.
    QTimer::singleShot(0, this, [this] {
        // The flag is checked again because clearSavedProgress or an earlier direct write may have
        // cancelled this save.
        if (m_saveScheduled)
            writeProgress();
    });
}

void AssessmentRunModel::writeProgress()
{
    m_saveScheduled = false;
    // Progress is written only during the test phase; registration and results write nothing.
    if (!isPlacementTest() || m_progressClosed || m_phase != test)
        return;
    AssessmentProgress progress;
    progress.phase = m_phase;
    progress.name = m_name.trimmed();
    progress.whatsapp = m_whatsapp.trimmed();
    progress.grade = m_selectedGrade;
    progress.questions = m_questions;
    progress.currentIndex = m_currentIndex;
    progress.selectedAnswers = m_selectedAnswers;
    progress.feedback = m_feedback;
    progress.hasSubmitted = m_hasSubmitted;
    progress.score = m_score;
    progress.orderingOptions = m_orderingOptions;
    progress.matchingRightOptions = m_matchingRightOptions;
    m_store.save(progress);
}

void AssessmentRunModel::clearSavedProgress()
{
    // Any scheduled save is cancelled and further saves are blocked until startTest opens progress
    // again.
    m_saveScheduled = false;
    m_progressClosed = true;
    m_store.clear();
}
