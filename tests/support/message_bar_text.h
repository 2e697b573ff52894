#pragma once

#include "widgets/navigation/message_bar.h"

#include <QString>

// The text of the message bar on show in the window of `context`; empty when none.
inline QString messageBarText(const QWidget* context)
{
    const MessageBar* bar = MessageBar::current(context);
    return bar ? bar->text() : QString();
}

inline QString messageBarText(const QWidget& context) { return messageBarText(&context); }
