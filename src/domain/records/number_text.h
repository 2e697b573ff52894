#pragma once

#include <QString>

#include <optional>

// A whole number as a user types it into a form: surrounding blanks ignored,
// an optional sign, decimal digits only ("12", " -5 "); none for anything
// else ("abc", "2.5", "1 000", an empty text).
inline std::optional<qint64> wholeNumberFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        const bool sign = i == 0 && (c == u'+' || c == u'-') && trimmed.size() > 1;
        if (!sign && (c < u'0' || c > u'9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}
