#pragma once

#include "core/json/json_record.h"
#include "domain/records/outside_fields.h"

#include <QStringView>

// The role of an account, as its record's `role` names it, and `unknown` for a
// text that names none of the four (the record keeps it as it is).
enum class UserRole {
    student, // "STUDENT"
    tutor,   // "TUTOR"
    mentor,  // "MENTOR"
    admin,   // "ADMIN"
    unknown,
};

namespace UserRoles {

// The text of a role ("TUTOR"); empty for unknown.
inline QString text(UserRole role)
{
    switch (role) {
    case UserRole::student:
        return QStringLiteral("STUDENT");
    case UserRole::tutor:
        return QStringLiteral("TUTOR");
    case UserRole::mentor:
        return QStringLiteral("MENTOR");
    case UserRole::admin:
        return QStringLiteral("ADMIN");
    case UserRole::unknown:
        return {};
    }
    return {};
}

// The role `text` names (case-sensitive); unknown for any other text.
inline UserRole fromText(QStringView text)
{
    for (const UserRole role : {UserRole::student, UserRole::tutor, UserRole::mentor, UserRole::admin}) {
        if (text == UserRoles::text(role))
            return role;
    }
    return UserRole::unknown;
}

} // namespace UserRoles

// A user account, as the sign-in reply's `user` and the user lists carry it.
// Each field reads as none unless it holds text.
class UserRecord : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // None when `role` is missing or not text.
    std::optional<UserRole> role() const
    {
        const std::optional<QString> text = roleText();
        return text ? std::optional(UserRoles::fromText(*text)) : std::nullopt;
    }
    std::optional<QString> roleText() const { return optionalText(QLatin1String("role")); }
    // The identifier: `id`, or `_id` when `id` is missing.
    std::optional<QString> id() const
    {
        return identifier(Json::IdFirst::id);
    }
    // `_id` alone, as lists of a batch's students name them.
    QString underscoreId() const { return text(QLatin1String("_id")); }
    // The texts are cut to a line (OutsideFields).
    std::optional<QString> name() const { return OutsideFields::line(optionalText(QLatin1String("name")), "UserRecord.name"); }
    std::optional<QString> email() const
    {
        return OutsideFields::line(optionalText(QLatin1String("email")), "UserRecord.email");
    }
    std::optional<QString> phone() const
    {
        return OutsideFields::line(optionalText(QLatin1String("phone")), "UserRecord.phone");
    }
    // The school grade, as text ("8" for a number 8); none when missing.
    std::optional<QString> grade() const
    {
        const QString grade = textOf(QLatin1String("grade"));
        return grade.isEmpty() ? std::nullopt : std::optional(grade);
    }
    JsonArray batches() const { return array(QLatin1String("batches")); }
};

// The signed-in user's profile, from "/auth/profile".
class UserProfile : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString id() const { return textOf(QLatin1String("id")); }
    QString name() const { return textOf(QLatin1String("name")); }
    std::optional<QString> grade() const
    {
        const QString grade = textOf(QLatin1String("grade"));
        return grade.isEmpty() ? std::nullopt : std::optional(grade);
    }
    JsonArray batches() const { return array(QLatin1String("batches")); }
    // Looked for first by the AI assistant; absent on most profiles.
    std::optional<JsonArray> enrolledBatches() const
    {
        const JsonValue batches = value(QLatin1String("enrolledBatches"));
        return batches.isArray() ? std::optional(batches.toArray()) : std::nullopt;
    }
};

// The reply of a successful sign-in: the bearer token and the user.
class SignInReply : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    std::optional<QString> token() const { return optionalText(QLatin1String("token")); }
    // None when the reply holds null or no user.
    std::optional<UserRecord> user() const
    {
        const JsonValue user = value(QLatin1String("user"));
        return user.isMap() ? std::optional(UserRecord(user.toMap())) : std::nullopt;
    }
};
