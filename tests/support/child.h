#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The child of `parent` of type T named `name`, at any depth. A missing one
// ends the test run with a message naming it: every caller needs the widget
// to go on, and a null pointer would only crash a line later.
template <typename T>
T* child(const QObject* parent, const QString& name)
{
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}
