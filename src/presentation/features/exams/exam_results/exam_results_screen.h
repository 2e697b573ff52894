#pragma once

#include "presentation/features/exams/exam_results/exam_results_model.h"
#include "presentation/features/exams/exam_results/grade_dialog.h"

#include "widgets/page_scaffold.h"

#include <QPointer>

class AsyncView;
class QVBoxLayout;

// The submissions of one exam for its staff: each student's state ("Score:"
// once graded, "Pending Review" before), and a click opens the grading
// dialog for the short answers. A save fetches the list again without the
// spinner, so the card shows the new score.
class ExamResultsScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit ExamResultsScreen(const Exam& exam, QWidget* parent = nullptr);

    bool isLoading() const { return m_model.isLoading(); }
    const QList<ExamSubmission>& submissions() const { return m_model.submissions(); }
    // The card of submission `index`.
    QWidget* card(int index) const;
    GradeDialog* gradeDialog() const { return m_dialog; }

    void fetchSubmissions();
    void showGradeDialog(const ExamSubmission& submission);

private:
    void render();
    void saveGrades(const QString& submissionId, const QList<std::pair<QString, JsonValue>>& grades);

    ExamResultsModel m_model;
    QPointer<GradeDialog> m_dialog;

    QVBoxLayout* m_cards;
    AsyncView* m_view;
};
