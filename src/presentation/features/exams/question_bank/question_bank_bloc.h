#pragma once

#include "core/state/bloc.h"
#include "domain/records/course_question.h"
#include "domain/records/course_record.h"
#include "services/course_questions_client.h"
#include "services/courses_client.h"

#include <optional>
#include <variant>

struct FetchCourses {
    bool operator==(const FetchCourses&) const = default;
};
struct SelectCourse {
    QString courseId;
    bool operator==(const SelectCourse&) const = default;
};
// None: every chapter (and then every topic).
struct SelectChapter {
    std::optional<QString> chapter;
    bool operator==(const SelectChapter&) const = default;
};
struct SelectTopic {
    std::optional<QString> topic;
    bool operator==(const SelectTopic&) const = default;
};
struct FetchQuestions {
    bool operator==(const FetchQuestions&) const = default;
};
struct DeleteQuestion {
    QString id;
    bool operator==(const DeleteQuestion&) const = default;
};
using QuestionBankEvent = std::variant<FetchCourses, SelectCourse, SelectChapter, SelectTopic, FetchQuestions, DeleteQuestion>;

// What the question bank shows: the courses, the chosen course and filters,
// the chosen course's questions (all of them; the filters apply on show) and
// whether a request for courses or questions runs.
struct QuestionBankState {
    QList<CourseRecord> courses;
    std::optional<QString> selectedCourseId;
    std::optional<QString> selectedChapter;
    std::optional<QString> selectedTopic;
    QList<CourseQuestion> questions;
    bool isLoading = false;

    bool operator==(const QuestionBankState&) const = default;

    std::optional<CourseRecord> selectedCourse() const { return CourseRecord::find(courses, selectedCourseId); }
    // The chapters of the chosen course, for the chapter filter.
    QStringList chapterTitles() const;
    // The topics of the chosen chapter; none while every chapter is shown.
    QStringList topicTitles() const;
};

// The store of the course question bank. It fetches the courses and chooses
// the first; a course's questions are fetched when it is chosen, after a
// deletion and when asked. Choosing a course empties the list and clears
// both filters at once, and only the reply for the course chosen last is
// ever shown. Failures are not reported: the list stays as it was.
class QuestionBankBloc : public Bloc<QuestionBankEvent, QuestionBankState> {
    Q_OBJECT

public:
    explicit QuestionBankBloc(QObject* parent = nullptr);

private:
    void fetchQuestions();

    CoursesClient m_courses;
    CourseQuestionsClient m_questions;
};
