#pragma once

#include "presentation/features/exams/taking/assessment_run_model.h"

#include <QWidget>

#include <memory>

class SoundPlayer;

// The one screen on which assessment questions are answered, in four modes:
// the placement test (no options: registration, questions, results; its
// progress survives a restart), a practice run, an assignment run and a
// question preview. The state and flow are AssessmentRunModel's; the
// screen shows the page of the phase over a gradient, plays the answer
// sounds, shows the run's messages, and refuses the back action (Escape,
// the mouse's back button) during the placement test's questions.
class AssessmentTakingScreen : public QWidget {
    Q_OBJECT

public:
    explicit AssessmentTakingScreen(AssessmentRunOptions options = {}, QWidget* parent = nullptr);
    ~AssessmentTakingScreen() override;

    AssessmentRunModel& run() const { return *m_run; }
    QWidget* currentPage() const { return m_page; }

    // The system back action: leaves the screen, or says why it may not.
    void requestBack();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showPhase();
    void placePage();
    void showMessage(const RunMessage& message);

    AssessmentRunModel* m_run;
    std::unique_ptr<SoundPlayer> m_sound;
    QWidget* m_page = nullptr;
    int m_shownPhase = 0;
};
