#pragma once

#include "core/state/bloc.h"
#include "domain/records/assessment_question.h"
#include "domain/records/assessment_submission.h"
#include "services/assessment_questions_client.h"
#include "services/assessment_submissions_client.h"

#include <variant>

struct SelectGrade {
    int grade = 1;
    bool operator==(const SelectGrade&) const = default;
};
struct FetchAssessmentQuestions {
    bool operator==(const FetchAssessmentQuestions&) const = default;
};
struct FetchSubmissions {
    bool operator==(const FetchSubmissions&) const = default;
};
struct DeleteAssessmentQuestion {
    QString id;
    bool operator==(const DeleteAssessmentQuestion&) const = default;
};
using AssessmentManagementEvent =
    std::variant<SelectGrade, FetchAssessmentQuestions, FetchSubmissions, DeleteAssessmentQuestion>;

// What the assessments manager shows: the chosen grade and its questions,
// the finished placement tests, and whether either list is being fetched.
struct AssessmentManagementState {
    int selectedGrade = 1;
    QList<AssessmentQuestion> questions;
    bool isLoadingQuestions = false;
    QList<AssessmentSubmission> submissions;
    bool isLoadingSubmissions = false;

    bool operator==(const AssessmentManagementState&) const = default;
};

// The store of the assessments manager. Each list is fetched on request;
// a refused fetch keeps the list as it was and says nothing, a reply that
// cannot be read (or none at all) keeps it too and is reported through
// `notice`. Choosing a grade empties the question list at once, and only
// the reply for the grade chosen last is ever shown. A deletion reports its
// outcome through `notice` and fetches the grade's questions again.
class AssessmentManagementBloc : public Bloc<AssessmentManagementEvent, AssessmentManagementState> {
    Q_OBJECT

public:
    static constexpr int gradeCount = 12;

    explicit AssessmentManagementBloc(QObject* parent = nullptr);

Q_SIGNALS:
    // A message for the user: green when `success`, red otherwise.
    void notice(const QString& text, bool success);

private:
    void fetchQuestions();
    void fetchSubmissions();

    AssessmentQuestionsClient m_questions;
    AssessmentSubmissionsClient m_submissions;
};
