#pragma once

#include "core/json/json_record.h"
#include "core/json/shown_number.h"
#include "domain/records/outside_fields.h"

#include <cmath>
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
    // Whole numbers held to what they can mean (ShownNumber): the member limit
    // to a count, the fee to an amount, cut toward zero (-5 is 0, 1e308 the
    // range's end); none when the field holds no number.
    std::optional<qint64> maxMembers() const { return wholeWithin(value(QLatin1String("maxMembers")), ShownNumber::count); }
    std::optional<qint64> fees() const { return wholeWithin(value(QLatin1String("fees")), ShownNumber::amount); }

private:
    static std::optional<qint64> wholeWithin(const JsonValue& field, const ShownNumber::Range& range)
    {
        const std::optional<double> number = ShownNumber::of(field, range);
        return number ? std::optional(qint64(std::trunc(*number))) : std::nullopt;
    }
};
