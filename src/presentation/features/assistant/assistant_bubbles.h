#pragma once

#include "domain/records/assistant_message.h"

#include <QLabel>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class AskZubblyModel;
class IconButton;

// Text of a bubble, always plain (never markup), word-wrapped, with colour
// emoji: in the accent's text colour on the student's bubbles, in the theme's
// text colour on the assistant's. Its lines break at every line end ("\n",
// "\r\n") and between words, within a word too long for the width. It is laid
// out once for a width and kept (an answer of thousands of characters is not
// shaped again for each measure and each paint), and a paint draws only the
// lines it uncovers.
class AnswerText : public QLabel {
    Q_OBJECT

public:
    AnswerText(const QString& text, bool onAccent, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Lines;
    // The text laid out for `width`, kept for the two widths last asked for
    // until the font changes.
    const Lines& linesFor(int width) const;
    // The width of its widest paragraph, unwrapped.
    qreal naturalWidth() const;

    bool m_onAccent;
    mutable std::array<std::shared_ptr<Lines>, 2> m_lines;   // the latest asked for first
    mutable std::optional<qreal> m_naturalWidth;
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
