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
// The cards come in slices as the list is scrolled near its end, so a
// session of thousands of requests builds what is seen.
class LeaveDecisionsDialog : public QDialog {
    Q_OBJECT

public:
    struct Decision {
        QString requestId;
        QString status;   // "Approved" or "Rejected"
    };

    explicit LeaveDecisionsDialog(const QList<LeaveRequest>& pending, QWidget* parent = nullptr);

    std::optional<Decision> decision() const { return m_decision; }

    static constexpr int cardsPerSlice = 30;
    static constexpr int sliceDistance = 600;

private:
    QWidget* buildCard(int index);
    void addCardsNearEnd();

    QList<LeaveRequest> m_pending;
    qsizetype m_shown = 0;
    class QVBoxLayout* m_rows = nullptr;
    class QScrollArea* m_scroll = nullptr;
    std::optional<Decision> m_decision;
};
