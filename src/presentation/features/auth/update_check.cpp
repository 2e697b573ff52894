#include "presentation/features/auth/update_check.h"

#include "core/json/json.h"
#include "services/api_service.h"

#include <QDebug>
#include <QJsonObject>

#include <cmath>

namespace UpdateCheck {

namespace {

// A JSON number that is a whole number within the range a double holds exactly.
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    constexpr double largestExact = 9007199254740992.0; // 2^53
    if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > largestExact)
        return std::nullopt;
    return qint64(number);
}

// The text field `key`, or `fallback` when it is missing or null; none when it holds anything else.
std::optional<QString> textOr(const QJsonObject& reply, const QString& key, const QString& fallback)
{
    const QJsonValue value = reply.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

Result<std::optional<DesktopUpdate>> evaluate(const ApiResponse& response)
{
    using Outcome = Result<std::optional<DesktopUpdate>>;
    if (response.failed())
        return Outcome::failure(response.error);
    if (response.statusCode != 200)
        return Outcome::success(std::nullopt);

    const auto decoded = Json::decode(response.body);
    if (!decoded)
        return Outcome::failure(QStringLiteral("the reply is not JSON"));
    if (!decoded->isObject())
        return Outcome::failure(QStringLiteral("the reply is not a JSON object"));
    const QJsonObject reply = decoded->toObject();

    DesktopUpdate update;
    const QJsonValue buildCode = reply.value(QStringLiteral("latestBuildCode"));
    if (!buildCode.isUndefined() && !buildCode.isNull()) {
        const auto code = wholeNumber(buildCode);
        if (!code)
            return Outcome::failure(QStringLiteral("latestBuildCode is not an integer: ")
                                    + QString::fromUtf8(Json::encode(buildCode)));
        update.latestBuildCode = *code;
    }
    if (update.latestBuildCode <= currentBuildCode)
        return Outcome::success(std::nullopt);

    const std::pair<const char*, QString*> fields[] = {
        {"latestVersion", &update.latestVersion},
        {"downloadUrl", &update.downloadUrl},
        {"releaseNotes", &update.releaseNotes},
    };
    for (const auto& [key, target] : fields) {
        const QString name = QString::fromLatin1(key);
        const auto value = textOr(reply, name, *target);
        if (!value)
            return Outcome::failure(name + QStringLiteral(" is not text"));
        *target = *value;
    }
    return Outcome::success(update);
}

Task<std::optional<DesktopUpdate>> run(const QObject* context)
{
    Promise<std::optional<DesktopUpdate>> promise;
    ApiService::get(QString::fromLatin1(path)).then(context, [promise](const ApiResponse& response) {
        const auto outcome = evaluate(response);
        if (!outcome.ok()) {
            qDebug().noquote() << QStringLiteral("Error checking for updates: ") + outcome.error();
            promise.finish(std::nullopt);
            return;
        }
        promise.finish(outcome.value());
    });
    return promise.task();
}

} // namespace UpdateCheck
