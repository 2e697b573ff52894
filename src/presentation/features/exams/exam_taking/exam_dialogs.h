#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTimer;

// "Confirm Submission": the answered, skipped and total counts, "Cancel",
// and a submit button that reads "Wait..." for its first 3 seconds (each
// opening waits afresh) and is enabled only then, and only while `form` is
// still on screen. A click outside does not close it; Escape cancels.
class SubmitConfirmationDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int waitMs = 3000;

    SubmitConfirmationDialog(int answered, int total, QWidget* form, QWidget* parent = nullptr);

    QPushButton* submitButton() const { return m_submit; }
    bool isWaiting() const;

private:
    void enableSubmit(bool enabled);

    QPointer<QWidget> m_form;
    QPushButton* m_submit;
    QTimer* m_wait;
};

// "Submitted!": the exam went through. Only "OK" closes it.
class SubmittedDialog : public QDialog {
    Q_OBJECT

public:
    explicit SubmittedDialog(QWidget* parent = nullptr);

    void reject() override {}
};
