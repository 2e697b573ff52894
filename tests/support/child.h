#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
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

// The widgets of type W named `name` below `root` that would be on screen
// with it, in tree order. The event loop runs first: a rebuilt section's
// widgets show once it has.
template <typename W>
QList<W*> visible(QWidget* root, const QString& name = QString())
{
    QCoreApplication::processEvents();
    QList<W*> found;
    for (W* widget : root->findChildren<W*>(name)) {
        if (widget->isVisibleTo(root))
            found.append(widget);
    }
    return found;
}

// The texts of the labels below `parent`, in tree order.
inline QStringList labelTexts(const QWidget* parent)
{
    QStringList texts;
    for (const QLabel* label : parent->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

// The first of visible<W>(root, name); null when none is on screen.
template <typename W>
W* shown(QWidget* root, const QString& name = QString())
{
    return visible<W>(root, name).value(0);
}

// The child of `parent` of type T (named `name`, when one is given) once it
// is on screen, waiting up to `timeoutMs`; null when none showed by then.
// With several, the first on screen in tree order (a closed dialog still
// waiting to be deleted is passed over).
template <typename T>
T* waitForShown(const QObject& parent, const QString& name, int timeoutMs = 5000)
{
    T* found = nullptr;
    const auto firstShown = [&] {
        for (T* candidate : parent.findChildren<T*>(name)) {
            if (candidate->isVisible()) {
                found = candidate;
                return true;
            }
        }
        return false;
    };
    return QTest::qWaitFor(firstShown, timeoutMs) ? found : nullptr;
}

template <typename T>
T* waitForShown(const QObject& parent, int timeoutMs = 5000)
{
    return waitForShown<T>(parent, QString(), timeoutMs);
}

// Waits up to `timeoutMs` until no child of `parent` of type T is on screen;
// false when one still is.
template <typename T>
bool waitUntilNoneShown(const QObject& parent, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] {
        for (T* candidate : parent.findChildren<T*>()) {
            if (candidate->isVisible())
                return false;
        }
        return true;
    }, timeoutMs);
}
