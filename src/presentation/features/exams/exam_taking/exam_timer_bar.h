#pragma once

#include <QWidget>

class ExamSession;

// The countdown at the top of the exam: the time left in the timer's colour,
// the share answered ("40% done"), a bar of the time left and a bar of the
// answers. It repaints on each tick of the session, and nothing else does.
class ExamTimerBar : public QWidget {
    Q_OBJECT

public:
    explicit ExamTimerBar(const ExamSession* session, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ExamSession* m_session;
};
