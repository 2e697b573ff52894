#pragma once

#include "widgets/icons.h"
#include "widgets/themed_label.h"

#include <QAbstractButton>

#include <optional>

// A borderless button showing one icon, with a tooltip: a back arrow, an eye
// toggle, the writing pad's tools. Two looks: `regular`, an icon of 22 in a
// round 40-pixel button, in the theme's 60 % text colour; and `toolbar`, an
// icon of 18 in a rounded 34-pixel square, in the theme's text colour.
//
// A fixed colour replaces the theme's. Selected, the button is filled with the
// accent at 0.25 and its icon is in the accent. Disabled, it does nothing and
// its icon is grey at 0.3. Under the pointer it takes a faint wash of its colour.
class IconButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    enum class Shape { circle, roundedSquare };

    struct Look {
        int boxSize;
        int iconSize;
        Shape shape;
        TextTone tone;
        Qt::FocusPolicy focus;
    };
    static constexpr Look regular{40, 22, Shape::circle, TextTone::text60, Qt::TabFocus};
    // Toolbar buttons leave the keyboard focus where it is (on the drawing area).
    static constexpr Look toolbar{34, 18, Shape::roundedSquare, TextTone::text, Qt::NoFocus};

    explicit IconButton(AppIcon icon, QWidget* parent = nullptr);
    IconButton(AppIcon icon, const Look& look, const QString& toolTip = {}, QWidget* parent = nullptr);

    AppIcon icon() const { return m_icon; }
    void setIcon(AppIcon icon);
    // A fixed colour instead of the theme's; none goes back to the theme's.
    void setIconColor(std::optional<QColor> color);
    // The colour the icon is drawn in now.
    QColor iconColor() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override { return {m_look.boxSize, m_look.boxSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    AppIcon m_icon;
    Look m_look;
    std::optional<QColor> m_color;
    bool m_selected = false;
};
