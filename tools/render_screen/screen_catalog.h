#pragma once

#include <QString>

#include <functional>
#include <vector>

class ScreenDriver;

// The screens the renderer knows: a name, what it shows, and how to put it on
// show. The window is built with the theme in effect but not yet shown; an
// entry that needs stored data (a signed-in user) stores it before showing
// the window.
struct ScreenEntry {
    QString name;
    QString description;
    std::function<void(ScreenDriver&)> show;
};

const std::vector<ScreenEntry>& screenCatalog();

// The entry called `name`, or nullptr.
const ScreenEntry* findScreen(const QString& name);
