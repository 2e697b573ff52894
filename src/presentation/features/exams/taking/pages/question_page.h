#pragma once

#include <QPointer>
#include <QWidget>

class AssessmentRunModel;
class CelebrationView;
class FeedbackBanner;
class PrimaryButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ThemedLabel;
class WritingPadWidget;

// The test phase: the header (question counter or back arrow, the writing-pad
// button, the score), the progress bar, the question card with its figure,
// the instruction and the answer inputs, the feedback banner once graded, and
// the bottom button. In a wide window (`Breakpoints`) the writing pad may
// stand beside it; in a narrow one it opens in a sheet. A right answer
// plays a celebration over the page.
class QuestionPage : public QWidget {
    Q_OBJECT

public:
    explicit QuestionPage(AssessmentRunModel& run, QWidget* parent = nullptr);

    bool isWritingPadShown() const { return m_showWritingPad; }
    void setWritingPadShown(bool shown);
    // Whether the window is wide enough for the pad beside the question.
    bool isWide() const;

    // The area the answer inputs were built into (rebuilt for each question).
    QWidget* answerArea() const { return m_answerArea; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A tap on the figure opens the zoom dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildQuestion();
    void refresh();
    void placeWritingPad();
    void openWritingPadSheet();
    void openZoom();
    void placeCelebration();

    AssessmentRunModel& m_run;
    bool m_showWritingPad = true;
    int m_celebratedIndex = -1;

    QWidget* m_column;
    QHBoxLayout* m_row;
    QLabel* m_counter = nullptr;
    QPushButton* m_padButton;
    QLabel* m_score = nullptr;
    QWidget* m_progress;
    QScrollArea* m_scroll;
    QVBoxLayout* m_bottom;
    QWidget* m_answerArea = nullptr;
    QPointer<QWidget> m_figure;
    FeedbackBanner* m_banner = nullptr;
    PrimaryButton* m_submit;
    PrimaryButton* m_next;
    PrimaryButton* m_finish;
    WritingPadWidget* m_pad = nullptr;
    CelebrationView* m_celebration;
};
