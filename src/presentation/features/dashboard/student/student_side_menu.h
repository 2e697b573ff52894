#pragma once

#include "widgets/icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

// One row of the side menu: its icon and label; selected, a tinted box with a
// border, the icon in the accent and the label in bold.
class SideMenuRow : public QAbstractButton {
    Q_OBJECT

public:
    SideMenuRow(const QString& label, AppIcon icon, std::optional<QColor> iconColor = std::nullopt, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override { return {228, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_label;
    AppIcon m_icon;
    std::optional<QColor> m_iconColor;
    bool m_selected = false;
    bool m_hovered = false;
};

// The student's side menu, 260 pixels wide on a glass background with a
// border at its right: "Korvani Student", the seven page rows, a space,
// "Messages" and "Sign Out". A page row reports its index; "Sign Out" its own signal.
class StudentSideMenu : public QWidget {
    Q_OBJECT

public:
    explicit StudentSideMenu(QWidget* parent = nullptr);

    // Draws the row of `index` selected (none for an index without a row).
    void setSelectedIndex(int index);
    // The row of a page index, or of "Sign Out" for -1.
    SideMenuRow* row(int index) const;

Q_SIGNALS:
    void indexChosen(int index);
    void signOutRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<int, SideMenuRow*>> m_rows;
    SideMenuRow* m_signOut;
};
