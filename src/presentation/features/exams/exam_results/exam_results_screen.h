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

    // The cards come in slices of this many as the page is scrolled within
    // `sliceDistance` pixels of its end: a list of thousands builds what is seen.
    static constexpr qsizetype cardsPerSlice = 30;
    static constexpr int sliceDistance = 600;

    bool isLoading() const { return m_model.isLoading(); }
    // How many submission cards are built so far.
    qsizetype shownCards() const { return m_shownCards; }
    const QList<ExamSubmission>& submissions() const { return m_model.submissions(); }
    // The card of submission `index`.
    QWidget* card(int index) const;
    GradeDialog* gradeDialog() const { return m_dialog; }

    void fetchSubmissions();
    void showGradeDialog(const ExamSubmission& submission);

private:
    void render();
    void addCards();
    void addCardsNearEnd();
    void saveGrades(const QString& submissionId, const QList<std::pair<QString, JsonValue>>& grades);

    ExamResultsModel m_model;
    QPointer<GradeDialog> m_dialog;

    QVBoxLayout* m_cards;
    AsyncView* m_view;
    qsizetype m_shownCards = 0;
};
