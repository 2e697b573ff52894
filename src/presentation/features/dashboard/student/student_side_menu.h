#pragma once

#include "widgets/menu_row.h"

#include <QList>
#include <QWidget>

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
    MenuRow* row(int index) const;

Q_SIGNALS:
    void indexChosen(int index);
    void signOutRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<int, MenuRow*>> m_rows;
    MenuRow* m_signOut = nullptr;
};
