#pragma once

#include "presentation/widgets/writing_pad/writing_pad_icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

// The small controls of the writing pad's toolbar and overlays, painted by
// hand in the theme's colours (read at paint time, so they follow a theme
// switch without being rebuilt).

namespace PadStyle {
// Selected tools, the selection highlight and the lasso.
QColor accent(qreal opacity = 1);
// The clear button's bin and the selection bar's Delete button.
QColor danger();
// Icons of disabled buttons: grey at 0.3.
QColor disabledIcon();
QColor withOpacity(QColor color, qreal opacity);
} // namespace PadStyle

// An 18-unit icon in a small rounded square, with a tooltip. Selected: the
// square filled with the accent at 0.25 and the icon in the accent.
// Disabled (setEnabled(false)): it does nothing and its icon is grey at 0.3.
// Otherwise the icon takes its own colour when one is set, else the theme's
// text colour.
class PadIconButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    static constexpr int iconSize = 18;
    static constexpr int boxSize = 34;

    PadIconButton(PadIcon icon, const QString& toolTip, QWidget* parent = nullptr);

    PadIcon padIcon() const { return m_icon; }
    void setPadIcon(PadIcon icon);
    // An invalid colour gives the theme's text colour.
    void setIconColor(const QColor& color);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override { return {boxSize, boxSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    PadIcon m_icon;
    QColor m_color;
    bool m_selected = false;
};

// A rounded button with an optional icon, a text and an optional chevron:
// the toolbar's menus and zoom label (on the pad's paper, in the theme's text
// colour) and the selection bar's Duplicate and Delete (white on a colour).
class PadTextButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PadTextButton(const QString& text, QWidget* parent = nullptr);

    std::optional<PadIcon> padIcon() const { return m_icon; }
    void setPadIcon(std::optional<PadIcon> icon);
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

    std::optional<PadIcon> m_icon;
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

// An icon on its own, in a fixed colour or the theme's text colour.
class PadIconView : public QWidget {
    Q_OBJECT

public:
    PadIconView(PadIcon icon, int size, QWidget* parent = nullptr);

    PadIcon padIcon() const { return m_icon; }
    void setPadIcon(PadIcon icon);
    // An invalid colour gives the theme's text colour at 70 %.
    void setIconColor(const QColor& color);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PadIcon m_icon;
    int m_size;
    QColor m_color;
};

// A thin upright line between groups of toolbar controls.
class PadDivider : public QWidget {
    Q_OBJECT

public:
    explicit PadDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
