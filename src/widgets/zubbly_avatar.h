#pragma once

#include <QFont>
#include <QWidget>

class QVariantAnimation;

// `font` with the colour emoji typeface behind its own families, so emoji in
// a text are drawn in colour rather than by a monochrome fallback face.
QFont withColourEmoji(QFont font);

// A gentle, endless swell (0 to 1 and back) that runs only while its widget
// is on screen and repaints it at every step.
class Pulse : public QObject {
    Q_OBJECT

public:
    Pulse(QWidget* widget, int periodMs);
    // 0 to 1.
    qreal value() const { return m_value; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    QVariantAnimation* m_animation;
    qreal m_value = 0;
};

// The assistant's face, drawn by us: a friendly robot head in an indigo disc
// that gently pulses. While the student is suspended it shows a red badge with
// "🚫" instead.
class ZubblyAvatar : public QWidget {
    Q_OBJECT

public:
    explicit ZubblyAvatar(int size, bool pulsing = true, QWidget* parent = nullptr);

    void setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended; }

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
    Pulse* m_pulse = nullptr;
    bool m_suspended = false;
};

// The microphone of the listening panel: a red disc with a microphone whose
// halo pulses while it is on screen.
class PulsingMicrophone : public QWidget {
    Q_OBJECT

public:
    explicit PulsingMicrophone(int size, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
    Pulse* m_pulse;
};
