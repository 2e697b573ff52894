#pragma once

#include "presentation/features/exams/exam_taking/exam_taking_model.h"

#include "widgets/page_scaffold.h"

#include <optional>

class AsyncView;
class ExamForm;

// A student takes one exam: the screen fetches it with its questions, fixes
// the deadline once (now plus its duration, 60 minutes when it has none) and
// shows the exam form; or, when it cannot be had, a message in its place.
// Leaving by the back arrow sends nothing: the answers are lost.
class ExamTakingScreen : public PageScaffold {
    Q_OBJECT

public:
    // `now`: the clock of the deadline and the countdown; the system's by default.
    explicit ExamTakingScreen(const QString& examId, ExamSessionModel::Clock now = {}, QWidget* parent = nullptr);

    bool isLoading() const { return m_model.isLoading(); }
    const std::optional<Exam>& exam() const { return m_model.exam(); }
    const std::optional<QString>& errorMessage() const { return m_model.errorMessage(); }
    std::optional<QDateTime> deadline() const { return m_model.deadline(); }
    ExamForm* form() const { return m_form; }

private:
    void render();

    ExamTakingModel m_model;

    AsyncView* m_view;
    ExamForm* m_form = nullptr;
};
