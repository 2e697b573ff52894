#pragma once

#include "core/json/json.h"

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
