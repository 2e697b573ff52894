#pragma once

#include <QString>

// The legal texts the student's settings show, each its lines joined by line
// breaks and ending with one.
namespace LegalTexts {

QString privacyPolicy();
QString termsOfService();
// The privacy text for "Privacy Policy", the terms for any other title.
inline QString forTitle(const QString& title)
{
    return title == QLatin1String("Privacy Policy") ? privacyPolicy() : termsOfService();
}

} // namespace LegalTexts
