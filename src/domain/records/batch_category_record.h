#pragma once

#include "core/json/json_record.h"
#include "domain/records/outside_fields.h"

#include <optional>

// A kind of batch, with the member limit and the fee of its batches (shown
// only: the client enforces neither).
class BatchCategoryRecord : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `id`, else `_id`; none when neither is text.
    std::optional<QString> id() const
    {
        return identifier(Json::IdFirst::id);
    }
    // Cut to a line (OutsideFields).
    std::optional<QString> name() const
    {
        return OutsideFields::line(optionalText(QLatin1String("name")), "BatchCategoryRecord.name");
    }
    std::optional<qint64> maxMembers() const { return optionalInteger(QLatin1String("maxMembers")); }
    std::optional<qint64> fees() const { return optionalInteger(QLatin1String("fees")); }
};
