#include "screen_catalog.h"

#include "screen_driver.h"

const std::vector<ScreenEntry>& screenCatalog()
{
    // One entry per screen: name, description, and how to reach it.
    static const std::vector<ScreenEntry> catalog = {
        {QStringLiteral("splash"), QStringLiteral("the root while start-up runs"),
         [](ScreenDriver& d) { d.show(); }},
        {QStringLiteral("login"), QStringLiteral("the sign-in screen, after start-up with nothing stored"),
         [](ScreenDriver& d) { d.finishStartUp(); }},
        {QStringLiteral("student-home"), QStringLiteral("the student's home screen"),
         [](ScreenDriver& d) { d.signIn(QStringLiteral("STUDENT")); d.finishStartUp(); }},
        {QStringLiteral("tutor-home"), QStringLiteral("the tutor's home screen"),
         [](ScreenDriver& d) { d.signIn(QStringLiteral("TUTOR")); d.finishStartUp(); }},
        {QStringLiteral("mentor-home"), QStringLiteral("the mentor's home screen"),
         [](ScreenDriver& d) { d.signIn(QStringLiteral("MENTOR")); d.finishStartUp(); }},
        {QStringLiteral("admin-home"), QStringLiteral("the administrator's home screen"),
         [](ScreenDriver& d) { d.signIn(QStringLiteral("ADMIN")); d.finishStartUp(); }},
        {QStringLiteral("confirm-sign-out"), QStringLiteral("a home screen with the sign-out confirmation open"),
         [](ScreenDriver& d) { d.signIn(QStringLiteral("STUDENT")); d.finishStartUp(); d.click(QStringLiteral("signOut")); }},
    };
    return catalog;
}

const ScreenEntry* findScreen(const QString& name)
{
    for (const ScreenEntry& entry : screenCatalog()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}
