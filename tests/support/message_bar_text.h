#pragma once

#include "widgets/navigation/message_bar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextEdit>

// The text of the message bar on show in the window of `context`; empty when none.
inline QString messageBarText(const QWidget* context)
{
    const MessageBar* bar = MessageBar::current(context);
    return bar ? bar->text() : QString();
}

inline QString messageBarText(const QWidget& context) { return messageBarText(&context); }

// What the message bar on show over `window` (a dialog) covers: the text, or
// else the name, of each label, field, box and button on show in it that the
// bar meets; empty when it covers none (or no bar is on show).
inline QStringList messageBarCovers(const QWidget* window)
{
    const MessageBar* bar = MessageBar::current(window);
    if (!bar || !bar->isVisible())
        return {};
    QStringList covered;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const bool counts = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)
                            || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
                            || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget);
        bool overlaid = false;   // the bar's own parts, or another overlay's
        for (const QWidget* up = widget; up && up != window && !overlaid; up = up->parentWidget())
            overlaid = qobject_cast<const WindowOverlay*>(up) != nullptr;
        if (!counts || overlaid || !widget->isVisibleTo(window) || widget->size().isEmpty())
            continue;
        if (QRect(widget->mapTo(window, QPoint()), widget->size()).intersects(bar->geometry())) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            const QString text = label ? label->text() : button ? button->text() : QString();
            covered.append(text.isEmpty() ? widget->objectName() : text);
        }
    }
    return covered;
}
