#pragma once

#include "domain/records/batch_category_record.h"
#include "domain/records/batch_record.h"
#include "domain/records/course_record.h"

#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <optional>

// The values of the batch dialogs without widgets: what "Create New Batch"
// and "Edit Batch Details" start from, the ordered choices of mentors and
// days, what is still missing, and the bodies sent.
struct BatchForm {
    static const QStringList& weekDays();

    // Create: the first course, category and tutor, the moment of opening,
    // 10:00 to 12:00.
    static BatchForm forCreating(const QList<CourseRecord>& courses, const QList<BatchCategoryRecord>& categories,
                                 const QList<UserRecord>& tutors, const QDateTime& now);
    // Edit: the batch's own values where the lists still hold them.
    static BatchForm forEditing(const BatchRecord& batch, const QList<BatchCategoryRecord>& categories,
                                const QList<UserRecord>& tutors);

    // Ticks an unticked entry (it goes to the end) or unticks a ticked one.
    static void toggle(QStringList& chosen, const QString& value);

    // The message bar's text when "Create" or "Save" cannot go on (the text
    // fields are checked apart); none when the form is complete.
    std::optional<QString> missing() const;
    // The start date as it is sent: picked or new in local time without a
    // zone; an unchanged one read from the server in its own form.
    QString startDateText() const;
    // POST "/batches": name, categoryId, courseId, tutorId, mentorIds,
    // daysOfWeek, timePeriod, classLink, startDate.
    JsonObject createBody() const;
    // PUT "/batches/<id>": categoryId, tutorId, mentorIds, daysOfWeek,
    // timePeriod, classLink, startDate.
    JsonObject editBody() const;

    bool isEditing = false;
    QString batchId;
    QString name;
    QString courseId;
    std::optional<QString> categoryId;
    std::optional<QString> tutorId;
    QStringList mentorIds;
    QStringList days;
    QDateTime startDate;   // invalid: unset
    std::optional<QTime> startTime;
    std::optional<QTime> endTime;
    QString classLink;
};
