#pragma once

#include <QString>

#include <optional>

// The rule of the e-mail fields of the sign-in and forgot-password forms,
// applied to the text as typed (surrounding blanks fail it).
namespace EmailRule {

// Letters, digits, underscores, dots and hyphens; "@"; one or more groups of
// letters, digits, underscores or hyphens each followed by a dot; and an
// ending of two to four such characters. Case-sensitive, the whole text.
bool matches(const QString& text);

// "Please enter your email" when empty, "Please enter a valid email address"
// when the text does not match; none when it passes.
std::optional<QString> check(const QString& text);

} // namespace EmailRule
