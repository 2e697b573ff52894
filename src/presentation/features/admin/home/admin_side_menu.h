#pragma once

#include "widgets/icons.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

// A row of the administration's side menu: an icon and a label. Selected,
// it is filled and framed in indigo with a bold label; otherwise its label
// is muted. `accent` colours a row that is an action of its own (the red
// "Sign Out").
class AdminMenuRow : public QAbstractButton {
    Q_OBJECT

public:
    AdminMenuRow(const QString& label, AppIcon icon, QWidget* parent = nullptr);

    void setIcon(AppIcon icon);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // A fixed colour for the icon, with a bold label.
    void setAccent(const QColor& accent);

    QSize sizeHint() const override { return {228, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppIcon m_icon;
    bool m_selected = false;
    bool m_hovered = false;
    QColor m_accent;
};

// The administration's side menu in a wide window, 260 pixels wide: the
// header, one row per page (a press selects it), and below them the theme
// row, "Messages" and "Sign Out".
class AdminSideMenu : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 260;

    // `pages`: the label and icon of each page, in index order.
    AdminSideMenu(const QList<std::pair<QString, AppIcon>>& pages, QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    // Adds a row between the pages and the theme row that runs `run`.
    AdminMenuRow* addExtraRow(const QString& label, AppIcon icon, const QString& objectName);

Q_SIGNALS:
    void pageChosen(int index);
    void themeToggled();
    void messagesChosen();
    void signOutChosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateThemeRow();

    QList<AdminMenuRow*> m_pages;
    class QVBoxLayout* m_extra;
    AdminMenuRow* m_theme;
};
