#pragma once

#include "domain/records/assistant_message.h"

#include <QLabel>
#include <QWidget>

class AskZubblyModel;
class IconButton;

// Text of a bubble, always plain (never markup), word-wrapped, with colour
// emoji: in the accent's text colour on the student's bubbles, in the theme's
// text colour on the assistant's.
class BubbleText : public QLabel {
    Q_OBJECT

public:
    BubbleText(const QString& text, bool onAccent, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_onAccent;
};

// One message of the conversation: the student's on the right with a person
// avatar, the assistant's on the left with its face and a speaker button that
// reads the message aloud or, while it is being read, stops it.
class AssistantMessageBubble : public QWidget {
    Q_OBJECT

public:
    AssistantMessageBubble(const AssistantMessage& message, AskZubblyModel& state, QWidget* parent = nullptr);

    const AssistantMessage& message() const { return m_message; }
    // Follows what is being spoken.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AssistantMessage m_message;
    AskZubblyModel& m_state;
    QWidget* m_bubble;
    IconButton* m_speaker = nullptr;
};

// "Zubbly is thinking...": the assistant's face, a small spinner and the words.
class ThinkingBubble : public QWidget {
    Q_OBJECT

public:
    explicit ThinkingBubble(QWidget* parent = nullptr);
};
