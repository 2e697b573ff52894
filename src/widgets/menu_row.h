#pragma once

#include "widgets/icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include <optional>

// A row of a side menu, 48 pixels high: an icon and a label cut with "…"
// when it does not fit. Selected, the row is tinted and framed in its menu's
// accent, its icon in the accent and its label in the selected font and the
// main text colour; otherwise the icon is in the text at 60 % and the label in
// the text at 70 %. Under the pointer (and with the keyboard focus reached by
// the keyboard, where the menu shows it: not a focus the window gave it on
// opening or a click left) the row takes the menu's hover fill. A row that is an action
// of its own ("Sign Out") keeps a fixed colour for its icon and label.
//
// Each menu gives its rows one look:
//
//     MenuRow::Look look;
//     look.accent = AppColors::amber;
//     auto* row = new MenuRow(QStringLiteral("Overview"), AppIcon::dashboard, look);
//     row->setSelected(true);
class MenuRow : public QAbstractButton {
    Q_OBJECT

public:
    struct Look {
        // The fill of a row under the pointer.
        enum class Hover {
            glass,     // the theme's glass colour
            textWash,  // the theme's text at 5 %
        };

        QColor accent;                       // the selected row's tint and frame
        qreal tint = 0.15;                   // the opacity of the selected row's fill
        qreal frame = 0.5;                   // the opacity of its frame
        std::optional<QColor> selectedIcon;  // the selected icon's colour; the theme's accent text when none
        Hover hover = Hover::glass;
        bool showsFocus = true;              // a row with the keyboard focus is drawn as under the pointer
        Qt::FocusPolicy focus = Qt::TabFocus;
        QFont font;                          // the label's font
        QFont selectedFont;                  // the label's font on the selected row
        bool strongFixed = false;            // a row in a fixed colour takes the selected font
    };

    MenuRow(const QString& label, AppIcon icon, const Look& look, QWidget* parent = nullptr);

    AppIcon icon() const { return m_icon; }
    void setIcon(AppIcon icon);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // A colour of the row's own for its icon and label, selected or not; none
    // goes back to the look's.
    void setFixedColor(std::optional<QColor> color);

    QSize sizeHint() const override { return {228, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Look m_look;
    AppIcon m_icon;
    std::optional<QColor> m_fixed;
    bool m_selected = false;
    bool m_hovered = false;
    bool m_keyboardFocus = false;   // the focus came by Tab or a shortcut, the last press a key's
};
