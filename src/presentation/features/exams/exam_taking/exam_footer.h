#pragma once

#include <QWidget>

class ExamSessionModel;
class IconButton;
class QPushButton;
class Spinner;

// The row under the pages: back a page, submit, forward a page. Submitting
// by hand waits for its share of the time ("Not yet..."), and every control
// rests while a submission is under way ("Submitting...").
class ExamFooter : public QWidget {
    Q_OBJECT

public:
    explicit ExamFooter(const ExamSessionModel* session, QWidget* parent = nullptr);

    IconButton* previousButton() const { return m_previous; }
    QPushButton* submitButton() const { return m_submit; }
    IconButton* nextButton() const { return m_next; }

    void refresh();

Q_SIGNALS:
    void previousClicked();
    void submitClicked();
    void nextClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const ExamSessionModel* m_session;
    IconButton* m_previous;
    QPushButton* m_submit;
    Spinner* m_spinner;
    IconButton* m_next;
};
