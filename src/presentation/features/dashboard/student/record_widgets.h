#pragma once

#include "widgets/icons.h"
#include "widgets/theme/typography.h"
#include "widgets/themed_label.h"

#include <QColor>
#include <QAbstractButton>
#include <QWidget>

#include <optional>

class Card;
class QLabel;
class QVBoxLayout;

// The small pieces the student's pages are made of: glass cards, tinted
// pills and circles, progress tracks and coloured texts. Colours come from
// the caller (the theme's tokens); nothing here holds a colour value.
namespace RecordWidgets {

// A glass card with a vertical layout, `margin` pixels inside.
Card* glassCard(QVBoxLayout** layout, int margin = 20, int spacing = 12);
// A plain-text label in `style`, in a fixed colour.
QLabel* coloredText(const QString& text, const FontStyle& style, const QColor& color);
// A plain-text label in `style`, in the theme's text colour.
QLabel* text(const QString& text, const FontStyle& style);

} // namespace RecordWidgets

// A rounded label: its text and thin border in `color`, over a light tint of it.
class Pill : public QWidget {
    Q_OBJECT

public:
    Pill(const QString& text, const QColor& color, const FontStyle& style, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    void setText(const QString& text, const QColor& color);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color;
    FontStyle m_style;
};

// A rounded bar filled to `fraction` (0 to 1, clamped) in a colour, over the
// theme's faint track.
class ProgressTrack : public QWidget {
    Q_OBJECT

public:
    ProgressTrack(int height, QWidget* parent = nullptr);

    void setFill(double fraction, const QColor& color);
    double fraction() const { return m_fraction; }
    QSize sizeHint() const override { return {100, m_height}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_height;
    double m_fraction = 0;
    QColor m_color;
};

// A row or card that reacts to a click anywhere on it, optionally painted as
// a glass card (with a faint wash under the pointer).
class TapCard : public QWidget {
    Q_OBJECT

public:
    enum class Fill { none, glass };

    explicit TapCard(Fill fill = Fill::glass, QWidget* parent = nullptr);

    // Tints the card with `color` (fill and border) instead of the glass.
    void setTint(const QColor& color);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Fill m_fill;
    std::optional<QColor> m_tint;
    bool m_hovered = false;
};

// One line of plain text in the theme's text colour (or a fixed one), cut
// with an ellipsis when it does not fit.
class ElidedLabel : public QWidget {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setColor(const QColor& color);
    void setTone(TextTone tone);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::optional<QColor> m_color;
    TextTone m_tone = TextTone::text;
};

// A small filled circle in a colour, with an optional soft glow of it.
class Dot : public QWidget {
    Q_OBJECT

public:
    Dot(const QColor& color, int size, bool glows = false, QWidget* parent = nullptr);

    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    int m_size;
    bool m_glows;
};

// An on/off switch: a rounded track (indigo when on) with a round thumb.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit SettingsSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
