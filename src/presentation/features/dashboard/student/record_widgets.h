#pragma once

#include "widgets/icons.h"
#include "widgets/theme/typography.h"
#include "widgets/themed_label.h"

#include <QColor>
#include <QWidget>

#include <optional>

class Card;
class ElidedText;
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
// One line of `text` in `style` and `tone`, cut with "…" when it does not
// fit; its tool tip shows the text (a line's length of it) as plain text.
ElidedText* elidedLine(const QString& text, const FontStyle& style, TextTone tone = TextTone::text);

} // namespace RecordWidgets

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
