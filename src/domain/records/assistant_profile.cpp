/*
 * Builds the math assistant's view of a student from loosely typed JSON. For each field, a missing
 * or null value falls through to the next candidate key and then to a fixed default, and whatever
 * is chosen is written out as text. ofSignedInUser merges the user record and the server profile
 * into one object. The getters then read that object with their own fallbacks, so a profile built
 * from other keys still reads sensibly.
 */
#include "domain/records/assistant_profile.h"

#include <QStringList>

namespace {

// Only missing and null count as not given; false, 0 and empty text are given and win over later
// candidates.
bool given(const JsonValue& value) { return !value.isUndefined() && !value.isNull(); }

// The first given value, else `fallback`.
JsonValue firstGiven(std::initializer_list<JsonValue> values, const JsonValue& fallback)
{
    // Candidates are tried in the listed order, so a user grade of 9 beats a profile grade of 7.
    for (const JsonValue& value : values) {
        if (given(value))
            return value;
    }
    return fallback;
}

// Any value as text: text as it is, numbers and booleans written out, lists,
// objects and null as JSON.
QString anyText(const JsonValue& value) { return Json::textOf(value, QString::fromUtf8(Json::write(value))); }

// Shown when no batch list can be read, and also for an empty batches list.
const QString standardBatch = QStringLiteral("Standard Mathematics Batch");

} // namespace

AssistantProfile AssistantProfile::ofSignedInUser(const std::optional<UserRecord>& user,
                                                  const std::optional<UserProfile>& profile)
{
    // A missing user or profile becomes an empty object, so its lookups read as missing and fall
    // to the next source or the default.
    const JsonObject userJson = user ? user->json() : JsonObject();
    const JsonObject profileJson = profile ? profile->json() : JsonObject();
    return AssistantProfile(JsonObject{
        {QStringLiteral("name"), firstGiven({userJson.value(QLatin1String("name"))}, QStringLiteral("Student"))},
        {QStringLiteral("email"), firstGiven({userJson.value(QLatin1String("email"))}, QString())},
        {QStringLiteral("grade"),
         firstGiven({userJson.value(QLatin1String("grade")), profileJson.value(QLatin1String("grade"))},
                    QStringLiteral("8"))},
        {QStringLiteral("batches"),
         firstGiven({profileJson.value(QLatin1String("enrolledBatches")), userJson.value(QLatin1String("batches"))},
                    JsonArray())},
    });
}

QString AssistantProfile::name() const
{
    // The fallback is applied again on read because a profile not built by ofSignedInUser may lack
    // the field or hold null.
    return anyText(firstGiven({value(QLatin1String("name"))}, QStringLiteral("Student")));
}

QString AssistantProfile::email() const { return anyText(firstGiven({value(QLatin1String("email"))}, QString())); }

QString AssistantProfile::grade() const
{
    // A numeric grade of 9 reads as "9"; a null grade with a gradeLevel of "10" gives "10".
    return anyText(firstGiven({value(QLatin1String("grade")), value(QLatin1String("gradeLevel"))}, QStringLiteral("8")));
}

QString AssistantProfile::batchesText() const
{
    const JsonValue batches = value(QLatin1String("batches"));
    if (batches.isArray()) {
        if (batches.toArray().isEmpty())
            return standardBatch;
        QStringList names;
        for (const JsonValue& batch : batches.toArray()) {
            // The map is only used when the entry is one. Example:
            // [{"name":"A"},{"title":"B"},"x1"] gives "A, B, x1"; an object with neither key is
            // written out as JSON.
            const JsonObject record = batch.toMap();
            names.append(anyText(batch.isMap() ? firstGiven({record.value(QLatin1String("name")),
                                                             record.value(QLatin1String("title"))},
                                                            batch)
                                               : batch));
        }
        return names.join(QLatin1String(", "));
    }
    // Reached only when batches is not a list. Entries here get no name lookup, so an object
    // appears as its JSON, and an empty list gives an empty line rather than the default.
    const JsonValue enrolled = value(QLatin1String("enrolledBatches"));
    if (enrolled.isArray()) {
        QStringList names;
        for (const JsonValue& batch : enrolled.toArray())
            names.append(anyText(batch));
        return names.join(QLatin1String(", "));
    }
    return standardBatch;
}
