#pragma once

#include <QWidget>

class ExamSessionModel;
class QScrollArea;
class QVariantAnimation;

// The strip of numbered question chips under the timer, with the count of
// answered questions above it. A chip shows whether its question is answered
// and which one is on show; a click on one asks for its question.
class QuestionNavigator : public QWidget {
    Q_OBJECT

public:
    // A chip is 36 pixels square with 4 pixels either side.
    static constexpr int chipSize = 36;
    static constexpr int chipPitch = 44;

    explicit QuestionNavigator(const ExamSessionModel* session, QWidget* parent = nullptr);

    QScrollArea* strip() const { return m_scroll; }
    // The chip of `index` in the strip's coordinates.
    QRect chipRect(int index) const;
    // The scroll offset that puts chip `index` in the middle of a window
    // `windowWidth` wide, within the strip's range.
    static int centredOffset(int index, int windowWidth, int maximum);
    // Scrolls so that chip `index` is in the middle of the window (300 ms);
    // nothing while the strip is not on screen.
    void scrollToCenter(int index);

Q_SIGNALS:
    void chipClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class ChipStrip;

    const ExamSessionModel* m_session;
    QScrollArea* m_scroll;
    ChipStrip* m_chips;
    QVariantAnimation* m_scrolling;
};
