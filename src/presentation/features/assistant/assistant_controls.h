#pragma once

#include "widgets/themed_label.h"

#include <QAbstractButton>
#include <QTimer>
#include <QColor>
#include <QLabel>

// Small pieces of the assistant sheet, each drawn in the theme's colours with
// colour emoji.

// A rounded box in a tint of one colour with its text in that colour: the
// suspension banner and the notices that lock the input.
class NoticeBox : public QLabel {
    Q_OBJECT

public:
    explicit NoticeBox(QWidget* parent = nullptr);
    void setNotice(const QString& text, const QColor& color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// The quota pill beside the title: "Doubts: 3/10", or the limit in red.
class QuotaBadge : public QLabel {
    Q_OBJECT

public:
    explicit QuotaBadge(QWidget* parent = nullptr);
    void setQuota(const QString& text, bool atLimit);
    bool isAtLimit() const { return m_atLimit; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_atLimit = false;
};

// "Hold Speak": held down (mouse or space bar) while the student speaks;
// while listening it turns red with a filled microphone and "Release".
// "Hold Speak": a long press (held for the platform's press-and-hold time) starts it, its release ends it; a
// shorter press does nothing.
class HoldSpeakButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit HoldSpeakButton(QWidget* parent = nullptr);
    void setListening(bool listening);
    bool isListening() const { return m_listening; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void longPressStarted();
    void longPressEnded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_listening = false;
    bool m_longPressed = false;
    QTimer m_holdTimer;
};

// A suggestion of the empty state: a pill with an emoji and a question.
class QuickChip : public QAbstractButton {
    Q_OBJECT

public:
    explicit QuickChip(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Wrapped text of at most `lines` lines, cut with an ellipsis when longer:
// the words heard so far while the student speaks.
class ClampedText : public ThemedLabel {
    Q_OBJECT

public:
    ClampedText(int lines, TextTone tone, QWidget* parent = nullptr);
    // The text as it fits in `width`: whole, or cut and ended with "…".
    QString fitted(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_lines;
};
