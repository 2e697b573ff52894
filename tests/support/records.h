#pragma once

#include "core/json/json.h"
#include "domain/records/batch_record.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The record R read from the JSON object `json`; a fixture that is not one
// ends the test run with a message quoting it.
template <typename R>
R recordFrom(QByteArrayView json)
{
    const std::optional<JsonObject> object = Json::parseObject(json);
    if (!object)
        qFatal("not a JSON object: %.*s", int(json.size()), json.data());
    return R(*object);
}

// The local back-end's first seeded batch, as a profile lists it.
inline BatchRecord seededBatch()
{
    return recordFrom<BatchRecord>(R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra"})");
}
