#pragma once

#include "widgets/icons.h"

#include <QAbstractButton>

#include <optional>

// A round, borderless button showing one icon (a back arrow, an eye toggle).
// Its colour follows the theme in effect unless one is given.
class IconButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit IconButton(AppIcon icon, QWidget* parent = nullptr);

    AppIcon icon() const { return m_icon; }
    void setIcon(AppIcon icon);
    // A fixed colour instead of the theme's; none goes back to the theme's.
    void setIconColor(std::optional<QColor> color);

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcon m_icon;
    std::optional<QColor> m_color;
};
