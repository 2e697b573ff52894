#pragma once

#include "presentation/features/exams/exam_results/exam_results_model.h"
#include "presentation/features/exams/exam_results/grade_dialog.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class Spinner;
class ThemedLabel;

// The submissions of one exam for its staff: each student's state ("Score:"
// once graded, "Pending Review" before), and a click opens the grading
// dialog for the short answers. A save fetches the list again without the
// spinner, so the card shows the new score.
class ExamResultsScreen : public QWidget {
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();
    void saveGrades(const QString& submissionId, const QList<std::pair<QString, JsonValue>>& grades);

    ExamResultsModel m_model;
    QPointer<GradeDialog> m_dialog;

    QStackedLayout* m_stack;
    Spinner* m_spinner;
    ThemedLabel* m_empty;
    QScrollArea* m_scroll;
    QVBoxLayout* m_cards;
};
