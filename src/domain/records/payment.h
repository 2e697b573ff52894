#pragma once

#include "core/json/json_record.h"
#include "core/json/shown_number.h"

#include <QDateTime>

#include <optional>

// One fee item of the signed-in student, as GET "/payments/me" lists it.
class Payment : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    enum class Status {
        pending,  // "PENDING": to be paid
        paid,     // "PAID"
        other,    // any other value: shown nowhere
    };

    QString id() const { return text(QLatin1String("_id")); }
    Status status() const
    {
        const QString status = text(QLatin1String("status"));
        if (status == QLatin1String("PENDING"))
            return Status::pending;
        if (status == QLatin1String("PAID"))
            return Status::paid;
        return Status::other;
    }
    // The amounts in the number's own text form, as received: 1500, 1500.5,
    // 1500.0; one outside ShownNumber::amount is shown as its nearer end, and
    // anything but a number as empty.
    QString amountDue() const { return ShownNumber::writtenText(value(QLatin1String("amountDue")), ShownNumber::amount); }
    QString feePerSession() const
    {
        return ShownNumber::writtenText(value(QLatin1String("feePerSession")), ShownNumber::amount);
    }
    // Digits; empty when it is no number.
    QString sessionsCount() const { return ShownNumber::countText(value(QLatin1String("sessionsCount")), QString()); }
    QString monthYear() const { return textOf(QLatin1String("monthYear")); }
    // The batch's `name`; none when the batch is missing, null or has no name text.
    std::optional<QString> batchName() const { return Json::text(object(QLatin1String("batch")), QLatin1String("name")); }
    // The deadline as written (with its zone when it has one); invalid when unreadable.
    QDateTime dueDate() const { return dateOf(QLatin1String("dueDate")); }
    // When it was paid; none when missing, null or unreadable.
    std::optional<QDateTime> paidAt() const
    {
        const QDateTime paid = dateOf(QLatin1String("paidAt"));
        return paid.isValid() ? std::optional(paid) : std::nullopt;
    }

    // Whether the deadline has passed at `now`; a due date that cannot be read is not overdue.
    bool isOverdueAt(const QDateTime& now) const
    {
        const QDateTime due = dueDate();
        return due.isValid() && now > due;
    }

private:
    QDateTime dateOf(QLatin1String key) const { return QDateTime::fromString(text(key), Qt::ISODateWithMs); }
};
