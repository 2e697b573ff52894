#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/batch_record.h"
#include "presentation/features/academic/learning_path/learning_path_rules.h"
#include "services/assignments_client.h"

#include <QDateTime>
#include <QObject>

// One opening of the assign sheet without widgets: the resource type, whom
// it goes to, the due date, and the creation request. Every opening starts
// from the defaults: the first type, the whole batch, seven days from now.
class AssignSheetModel : public QObject {
    Q_OBJECT

public:
    // A choice of "Assign To": the whole batch (no identifier) or one student.
    struct Assignee {
        std::optional<QString> id;
        QString name;
        bool operator==(const Assignee&) const = default;
    };

    static const QString successText;

    AssignSheetModel(BatchRecord batch, SyllabusNode node, const QDateTime& now, QObject* parent = nullptr);

    // "Assign: " and the node's title.
    QString heading() const;
    const QList<LearningPath::AssignChoice>& choices() const { return m_choices; }
    int chosenType() const { return m_chosenType; }
    void chooseType(int index);
    // "Whole Batch", then the batch's students in order ("Unknown Student"
    // for one without a name).
    const QList<Assignee>& assignees() const { return m_assignees; }
    int chosenAssignee() const { return m_chosenAssignee; }
    void chooseAssignee(int index);

    const QDateTime& dueDate() const { return m_dueDate; }
    QString dueDateShown() const { return LearningPath::dueDateShown(m_dueDate); }
    // The days the date picker offers: today to 365 days ahead.
    QDate firstDay() const { return m_today; }
    QDate lastDay() const { return m_today.addDays(365); }
    // A picked day becomes the due date, at midnight.
    void pickDay(const QDate& day);

    bool isSubmitting() const { return m_isSubmitting; }
    // The record "Confirm Assignment" sends.
    Assignment assignment() const;
    // Sends it, unless a request is on its way.
    void confirm();

Q_SIGNALS:
    void changed();
    // The server created it: the sheet closes and says so.
    void assigned();
    // It failed; the sheet stays open with its choices.
    void failed(const QString& text);

private:
    BatchRecord m_batch;
    SyllabusNode m_node;
    QDate m_today;
    QList<LearningPath::AssignChoice> m_choices;
    QList<Assignee> m_assignees;
    int m_chosenType = 0;
    int m_chosenAssignee = 0;
    QDateTime m_dueDate;
    bool m_isSubmitting = false;
    AssignmentsClient m_client;
    LatestRequests m_requests;
};
