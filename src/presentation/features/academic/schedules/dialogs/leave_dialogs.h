#pragma once

#include "domain/records/schedule_record.h"

#include <QDialog>

#include <optional>

class TextAreaField;

// "Apply for Leave": the reason, up to three lines. "Submit" accepts the
// dialog whatever was typed; reason() is what to send (none for white space).
class LeaveRequestDialog : public QDialog {
    Q_OBJECT

public:
    explicit LeaveRequestDialog(QWidget* parent = nullptr);

    TextAreaField* reasonField() const { return m_reason; }
    std::optional<QString> reason() const;

private:
    TextAreaField* m_reason;
};

// "Pending Leave Requests": one card per request with the student's name,
// the reason, a green tick and a red cross. A tick or a cross makes the one
// decision of this opening and accepts the dialog; "Close" decides nothing.
class LeaveDecisionsDialog : public QDialog {
    Q_OBJECT

public:
    struct Decision {
        QString requestId;
        QString status;   // "Approved" or "Rejected"
    };

    explicit LeaveDecisionsDialog(const QList<LeaveRequest>& pending, QWidget* parent = nullptr);

    std::optional<Decision> decision() const { return m_decision; }

private:
    std::optional<Decision> m_decision;
};
