/*
 * Turns an exam, its batch and the signed-in role into the texts and flags of one card, using
 * placeholders where values are missing.
 */
#include "presentation/features/exams/exam_management/exam_card.h"

// An empty optional compares unequal to tutor, so a user without a role cannot author exams.
bool canAuthorExams(const std::optional<UserRole>& role) { return role == UserRole::tutor; }

ExamCard ExamCard::of(const Exam& exam, const BatchRecord& batch, const std::optional<UserRole>& role)
{
    ExamCard card;
    card.title = exam.title().value_or(QStringLiteral("Unknown Title"));
    // The course's name when the batch carries the course object; the batch's own name otherwise.
    const std::optional<QString> subject = batch.hasCourseObject() ? batch.courseName() : batch.name();
    card.subject = QStringLiteral("Subject: ") + subject.value_or(QStringLiteral("-"));
    card.duration = QStringLiteral("Duration: ") + exam.shownDuration().value_or(QStringLiteral("-")) + QStringLiteral(" mins");
    card.questions = QStringLiteral("Questions: ") + QString::number(exam.questionCount());
    const bool isStudent = role == UserRole::student;
    card.completed = isStudent && exam.hasSubmitted();
    // A completed card keeps canEdit false and main none, so it shows no buttons. A user with no
    // role, or a role other than student, gets viewResults.
    if (!card.completed) {
        card.canEdit = canAuthorExams(role);
        card.main = isStudent ? Main::startExam : Main::viewResults;
    }
    return card;
}
