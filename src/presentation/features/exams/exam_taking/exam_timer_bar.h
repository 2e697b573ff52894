#pragma once

#include <QWidget>

class ExamSessionModel;

// The countdown at the top of the exam: the time left in the timer's colour,
// the share answered ("40% done"), a bar of the time left and a bar of the
// answers. It repaints on each tick of the session, and nothing else does.
class ExamTimerBar : public QWidget {
    Q_OBJECT

public:
    explicit ExamTimerBar(const ExamSessionModel* session, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ExamSessionModel* m_session;
};
