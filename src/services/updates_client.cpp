/*
 * Reads the published Windows build in two shapes and publishes a new one. evaluate() turns a
 * reply into an offer only when its build code exceeds currentBuildCode, checking each field's
 * type and treating a refusal as nothing to offer. currentWindowsBuild() returns the stored record
 * as it is, with only its release notes cut. publishWindowsBuild() sends the form fields and the
 * package file as one multipart upload.
 */
#include "services/updates_client.h"

#include "core/text/outside_text.h"

#include <cmath>

namespace {

// A JSON number that is a whole number within the range a double holds exactly.
std::optional<qint64> wholeNumber(const JsonValue& value)
{
    // Integers pass as they are; a double counts only when it is finite, has no fraction and lies
    // within 2^53, so 12.0 gives 12 while 12.5 or 1e300 give none.
    if (value.isInteger())
        return value.toInteger();
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    constexpr double largestExact = 9007199254740992.0; // 2^53
    if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > largestExact)
        return std::nullopt;
    return qint64(number);
}

// The text field `key`, or `fallback` when it is missing or null; none when it holds anything else.
std::optional<QString> textOr(const JsonObject& reply, const QString& key, const QString& fallback)
{
    const JsonValue value = reply.value(key);
    // Missing and null both take the fallback; a number or other non-text value is reported as
    // unreadable instead of being converted.
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

ApiResult<std::optional<UpdateOffer>> UpdatesClient::evaluate(const ApiResponse& response)
{
    using Outcome = ApiResult<std::optional<UpdateOffer>>;
    const ApiResult<JsonValue> decoded = ApiReply::body(response, ReplyRules::expecting({200}));
    if (!decoded.ok())
        return decoded.error().isRefused() ? Outcome::success(std::nullopt) : Outcome::failure(decoded.error());
    const auto unreadable = [&response](const QString& what) {
        return Outcome::failure(ApiError::unreadable(what, response.statusCode));
    };
    if (!decoded.value().isMap())
        return unreadable(QStringLiteral("the reply is not a JSON object"));
    const JsonObject reply = decoded.value().toMap();

    UpdateOffer update;
    const JsonValue buildCode = reply.value(QLatin1String("latestBuildCode"));
    // A missing or null build code leaves latestBuildCode at UpdateOffer's default, which then
    // decides the comparison below.
    if (!buildCode.isUndefined() && !buildCode.isNull()) {
        const auto code = wholeNumber(buildCode);
        if (!code)
            return unreadable(QStringLiteral("latestBuildCode is not an integer: ") + QString::fromUtf8(Json::write(buildCode)));
        update.latestBuildCode = *code;
    }
    // With currentBuildCode 6, a published code of 6 offers nothing and 7 offers an update; the
    // text fields are checked only for a newer build, so a malformed field on an older build is
    // never reported.
    if (update.latestBuildCode <= currentBuildCode)
        return Outcome::success(std::nullopt);

    const std::pair<const char*, QString*> fields[] = {
        {"latestVersion", &update.latestVersion},
        {"downloadUrl", &update.downloadUrl},
        {"releaseNotes", &update.releaseNotes},
    };
    for (const auto& [key, target] : fields) {
        const QString name = QString::fromLatin1(key);
        // *target still holds the struct's default, which becomes the fallback for a missing or
        // null field.
        const auto value = textOr(reply, name, *target);
        if (!value)
            return unreadable(name + QStringLiteral(" is not text"));
        *target = *value;
    }
    // The notes are passed through OutsideText::cut with releaseNotesChars before the offer leaves
    // this reader.
    update.releaseNotes = OutsideText::cut(update.releaseNotes, releaseNotesChars);
    return Outcome::success(update);
}

Task<ApiResult<std::optional<UpdateOffer>>> UpdatesClient::latestWindowsBuild()
{
    return readReply(ApiService::get(QStringLiteral("/updates/windows")), [](const ApiResponse& response) { return evaluate(response); });
}

Task<ApiResult<std::optional<DesktopUpdate>>> UpdatesClient::currentWindowsBuild()
{
    return readReply(ApiService::get(QStringLiteral("/updates/windows")), [](const ApiResponse& response) {
            using Outcome = ApiResult<std::optional<DesktopUpdate>>;
            const ApiResult<JsonValue> body = ApiReply::body(response, ReplyRules::expecting({200}));
            if (!body.ok())
                return Outcome::failure(body.error());
            // Unlike in evaluate(), a refusal here is returned as a failure, and only a JSON null
            // means nothing is published.
            if (body.value().isNull())
                return Outcome::success(std::nullopt);
            // The status is given as 200 because only a 200 reply gets past the check above.
            if (!body.value().isMap())
                return Outcome::failure(ApiError::unreadable(QStringLiteral("the reply is not a JSON object"), 200));
            JsonObject record = body.value().toMap();
            const QLatin1String notes("releaseNotes");
            // Only text notes are cut; notes of any other type are left as they are.
            if (const JsonValue text = record.value(notes); text.isString())
                record.insert(notes, OutsideText::cut(text.toString(), releaseNotesChars));
            return Outcome::success(DesktopUpdate(record));
        });
}

Task<ApiResult<Done>> UpdatesClient::publishWindowsBuild(const Publication& publication)
{
    // The build code is sent as the form text it was entered as, not as a number.
    const FormFields fields{{QStringLiteral("platform"), QStringLiteral("windows")},
                            {QStringLiteral("latestVersion"), publication.version},
                            {QStringLiteral("latestBuildCode"), publication.buildCode},
                            {QStringLiteral("releaseNotes"), publication.releaseNotes}};
    return readDone(ApiService::uploadFromDisk(QStringLiteral("/updates"), fields, publication.filePath, publication.fileName),
                    ReplyRules::expecting({200, 201}));
}
