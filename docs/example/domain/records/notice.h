#pragma once

#include "core/json/json_record.h"

#include <QDateTime>

// A notice of the academy's board, as GET "/example/notices" lists it.
class Notice : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `_id`: the identifier the dismissal names.
    QString id() const { return text(QLatin1String("_id")); }
    QString title() const { return text(QLatin1String("title")); }
    QString body() const { return text(QLatin1String("body")); }
    // When it was posted; invalid when the field is missing or unreadable.
    QDateTime postedAt() const { return QDateTime::fromString(text(QLatin1String("postedAt")), Qt::ISODateWithMs); }
};
