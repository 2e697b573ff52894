#include "presentation/features/auth/email_rule.h"

#include <QRegularExpression>

namespace EmailRule {

bool matches(const QString& text)
{
    // The hyphen is last in its class so that it is literal; \w is ASCII only
    // here (no Unicode properties), and the anchors take the whole text, a
    // trailing line break included.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([\w.\-]+@([\w\-]+\.)+[\w\-]{2,4})")));
    return pattern.match(text).hasMatch();
}

std::optional<QString> check(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your email");
    if (!matches(text))
        return QStringLiteral("Please enter a valid email address");
    return std::nullopt;
}

} // namespace EmailRule
