#pragma once

#include "widgets/icons.h"
#include "widgets/themed_label.h"

#include <QWidget>

#include <optional>

// One icon on its own, `size` pixels square, in a fixed colour or in one of
// the theme's text colours (read when it paints, so it follows the theme).
class IconView : public QWidget {
    Q_OBJECT

public:
    IconView(AppIcon icon, int size, QWidget* parent = nullptr);

    AppIcon icon() const { return m_icon; }
    void setIcon(AppIcon icon);
    // A fixed colour; none takes the tone's colour.
    void setIconColor(std::optional<QColor> color);
    void setTone(TextTone tone);
    QColor iconColor() const;

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon m_icon;
    int m_size;
    std::optional<QColor> m_color;
    TextTone m_tone = TextTone::text70;
};
