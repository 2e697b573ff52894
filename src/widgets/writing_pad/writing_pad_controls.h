#pragma once

#include "widgets/icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

// The small controls of the writing pad's toolbar and overlays, painted by
// hand in the theme's colours (read at paint time, so they follow a theme
// switch without being rebuilt). Its icon buttons are IconButtons with the
// toolbar look, its icons IconViews.

// A rounded button with an optional icon, a text and an optional chevron:
// the toolbar's menus and zoom label (on the pad's paper, in the theme's text
// colour) and the selection bar's Duplicate and Delete (white on a colour).
class PadTextButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PadTextButton(const QString& text, QWidget* parent = nullptr);

    std::optional<AppIcon> padIcon() const { return m_icon; }
    void setPadIcon(std::optional<AppIcon> icon);
    // Filled with `background` and drawn in white; none for the paper and the theme's text colour.
    void setBackground(const QColor& background);
    // A small downward chevron after the text, for buttons that open a menu.
    void setShowsChevron(bool shows);
    void setMinimumTextWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QFont textFont() const;

    std::optional<AppIcon> m_icon;
    QColor m_background;
    bool m_chevron = false;
    int m_minimumTextWidth = 0;
};

// A 24-unit colour disc. The marked one has a 3-unit ring in the accent and a
// glow in its own colour at 0.6; the others a 1-unit grey ring at 0.4.
class PadSwatch : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool marked READ isMarked WRITE setMarked)

public:
    static constexpr int discSize = 24;

    explicit PadSwatch(QRgb color, QWidget* parent = nullptr);

    QRgb color() const { return m_color; }
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked);

    QSize sizeHint() const override { return {discSize + 10, discSize + 12}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_color;
    bool m_marked = false;
};

// A text of one or more lines in the theme's text colour (or its 70 % tone).
class PadLabel : public QWidget {
    Q_OBJECT

public:
    enum class Tone { text, text70 };

    PadLabel(const QFont& font, Tone tone, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    Tone m_tone;
    QString m_text;
};

// A thin upright line between groups of toolbar controls.
class PadDivider : public QWidget {
    Q_OBJECT

public:
    explicit PadDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
