#pragma once

#include "widgets/icons.h"
#include "widgets/themed_label.h"

#include <QColor>
#include <QWidget>

#include <optional>

// An icon in its colour on a disc (or a rounded square) of a tint of it,
// `size` pixels square: the badges of the homes' welcome cards and side
// menus, and the icons of the record pages' cards. `Tint::light` is the
// record pages' faint tint, with the icon on whole pixels; `Tint::strong`
// the homes' firmer one and `Tint::deep` the administration's firmer still,
// with the icon placed exactly. The icon is 11/20 of the badge unless
// `setIconShare` says otherwise (the assessment pages' and the
// administration's badges hold theirs at half), and in the badge's colour
// unless `setIconTone` gives it a tone of the theme's text.
class TintedIcon : public QWidget {
    Q_OBJECT

public:
    enum class Shape { circle, roundedSquare };
    enum class Tint { light, strong, deep };

    TintedIcon(AppIcon icon, const QColor& color, int size, Shape shape = Shape::circle, Tint tint = Tint::light,
               QWidget* parent = nullptr);

    AppIcon icon() const { return m_icon; }
    QColor color() const { return m_color; }
    qreal iconShare() const { return m_iconShare; }
    // How much of the badge's width the icon takes, 0 to 1.
    void setIconShare(qreal share);
    // Draws the icon in `tone`, read from the theme when it paints.
    void setIconTone(TextTone tone);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon m_icon;
    QColor m_color;
    int m_size;
    Shape m_shape;
    Tint m_tint;
    qreal m_iconShare = 0.55;
    std::optional<TextTone> m_iconTone;
};
