/*
 * Holds the batch dialogs' state as plain values and turns it into request bodies. forCreating and
 * forEditing fill a BatchForm from the lists the dialog offers, using presetOf to keep a
 * still-present choice or fall back to the first entry. The dialog then edits the fields directly,
 * and toggle keeps the ordered multi-choices. missing() reports the first absent value, and
 * createBody or editBody serialise the result, with dates and periods written by BatchTimes.
 */
#include "presentation/features/admin/batches/batch_form.h"

#include "presentation/features/admin/batches/batch_times.h"

namespace {

// The `id` of the entry of `records` that has `wanted`, else the first entry's; none for an empty list.
template <typename R>
std::optional<QString> presetOf(const QList<R>& records, const std::optional<QString>& wanted)
{
    if (records.isEmpty())
        return std::nullopt;
    for (const R& record : records) {
        // The two optionals are compared, so a record without an id never matches. Example: wanted
        // "b" among ids a, b, c gives "b", while "z" or no wish gives "a".
        if (wanted && record.id() == wanted)
            return wanted;
    }
    return records.first().id();
}

// Keeps the list's order, so mentor and day arrays are sent in the order they were ticked.
JsonArray arrayOf(const QStringList& texts)
{
    JsonArray array;
    for (const QString& text : texts)
        array.append(text);
    return array;
}

} // namespace

const QStringList& BatchForm::weekDays()
{
    // Full English names, Monday first. The dialog checks form.days against these exact strings to
    // tick its chips.
    static const QStringList days{QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                  QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                                  QStringLiteral("Sunday")};
    return days;
}

BatchForm BatchForm::forCreating(const QList<CourseRecord>& courses, const QList<BatchCategoryRecord>& categories,
                                 const QList<UserRecord>& tutors, const QDateTime& now)
{
    BatchForm form;
    // With no courses the course id stays empty, which missing() reports only when creating.
    form.courseId = courses.isEmpty() ? QString() : courses.first().id();
    form.categoryId = presetOf(categories, std::nullopt);
    form.tutorId = presetOf(tutors, std::nullopt);
    // Times default to 10:00–12:00, the same values the bodies fall back on.
    form.startDate = now;
    form.startTime = QTime(10, 0);
    form.endTime = QTime(12, 0);
    return form;
}

BatchForm BatchForm::forEditing(const BatchRecord& batch, const QList<BatchCategoryRecord>& categories,
                                const QList<UserRecord>& tutors)
{
    BatchForm form;
    form.isEditing = true;
    form.batchId = batch.idPreferringId();
    form.name = batch.name().value_or(QString());
    const std::optional<BatchCategoryRecord> category = batch.category();
    // A category or tutor no longer in the lists is replaced by the first one offered. Either
    // stays unset only when its list is empty.
    form.categoryId = presetOf(categories, category ? category->id() : std::nullopt);
    const std::optional<UserRecord> tutor = batch.tutor();
    form.tutorId = presetOf(tutors, tutor ? tutor->id() : std::nullopt);
    // Mentors without an id are dropped, and the rest keep the batch record's order.
    for (const UserRecord& mentor : batch.mentors()) {
        if (const auto id = mentor.id())
            form.mentorIds.append(*id);
    }
    // daysOfWeek arrives as one comma-separated text: "Monday, Wednesday" becomes Monday and
    // Wednesday after trimming. An empty text is skipped, because splitting it would give one
    // empty day.
    if (!batch.daysOfWeek().isEmpty()) {
        for (const QString& day : batch.daysOfWeek().split(QLatin1Char(',')))
            form.days.append(day.trimmed());
    }
    // The start date stays invalid, meaning unset, when the batch has none.
    if (const auto text = batch.startDate())
        form.startDate = BatchTimes::parseStartDate(*text);
    // If the period text does not parse, both times stay unset and missing() asks for them.
    if (const auto period = BatchTimes::parsePeriod(batch.timePeriod())) {
        form.startTime = period->first;
        form.endTime = period->second;
    }
    form.classLink = batch.classLink();
    return form;
}

void BatchForm::toggle(QStringList& chosen, const QString& value)
{
    // removeOne reports whether it removed the value, so one call either drops the first match or
    // appends. Toggling Tuesday in [Monday, Tuesday] gives [Monday], and toggling it again gives
    // [Monday, Tuesday].
    if (!chosen.removeOne(value))
        chosen.append(value);
}

std::optional<QString> BatchForm::missing() const
{
    // Checks run in a fixed order and only the first gap is reported: days, category, tutor,
    // times, date, then the course when creating.
    if (days.isEmpty())
        return isEditing ? QStringLiteral("Please select at least one day.")
                         : QStringLiteral("Please select at least one day for classes.");
    if (!categoryId)
        return QStringLiteral("Please choose a category.");
    if (!tutorId)
        return QStringLiteral("Please choose a lead tutor.");
    if (!startTime || !endTime)
        return QStringLiteral("Please set the start and end time of the class.");
    if (!startDate.isValid())
        return QStringLiteral("Please pick a start date.");
    if (!isEditing && courseId.isEmpty())
        return QStringLiteral("Please choose a course.");
    return std::nullopt;
}

QString BatchForm::startDateText() const
{
    return BatchTimes::writeStartDate(startDate);
}

JsonObject BatchForm::createBody() const
{
    JsonObject body;
    // Only create sends name and courseId, so editBody never changes either.
    body.insert(QStringLiteral("name"), name.trimmed());
    body.insert(QStringLiteral("categoryId"), categoryId.value_or(QString()));
    body.insert(QStringLiteral("courseId"), courseId);
    body.insert(QStringLiteral("tutorId"), tutorId.value_or(QString()));
    body.insert(QStringLiteral("mentorIds"), arrayOf(mentorIds));
    body.insert(QStringLiteral("daysOfWeek"), arrayOf(days));
    // Unset times fall back to 10:00 and 12:00 here, although missing() rejects a form without
    // them.
    body.insert(QStringLiteral("timePeriod"), BatchTimes::formatTimePeriod(startTime.value_or(QTime(10, 0)), endTime.value_or(QTime(12, 0))));
    body.insert(QStringLiteral("classLink"), classLink.trimmed());
    body.insert(QStringLiteral("startDate"), startDateText());
    return body;
}

JsonObject BatchForm::editBody() const
{
    // Same fields and fallbacks as createBody, without name and courseId. batchId is not part of
    // the body.
    JsonObject body;
    body.insert(QStringLiteral("categoryId"), categoryId.value_or(QString()));
    body.insert(QStringLiteral("tutorId"), tutorId.value_or(QString()));
    body.insert(QStringLiteral("mentorIds"), arrayOf(mentorIds));
    body.insert(QStringLiteral("daysOfWeek"), arrayOf(days));
    body.insert(QStringLiteral("timePeriod"), BatchTimes::formatTimePeriod(startTime.value_or(QTime(10, 0)), endTime.value_or(QTime(12, 0))));
    body.insert(QStringLiteral("classLink"), classLink.trimmed());
    body.insert(QStringLiteral("startDate"), startDateText());
    return body;
}
