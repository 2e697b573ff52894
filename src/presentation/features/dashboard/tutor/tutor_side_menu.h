#pragma once

#include "widgets/menu_row.h"

#include <QList>
#include <QWidget>

// The tutor's side menu, 260 pixels wide on glass with a border at its right:
// "Tutor Panel", "Overview", "Schedules", "Question Bank", "Assessments",
// "Assignments", a space, "Messages" and "Sign Out". The rows that select a
// page report its index; the others report what they open.
class TutorSideMenu : public QWidget {
    Q_OBJECT

public:
    explicit TutorSideMenu(QWidget* parent = nullptr);

    // Draws the row of page `index` selected (none for an index without a row).
    void setSelectedIndex(int index);
    // The row labelled `label`; null for none.
    MenuRow* row(const QString& label) const;

Q_SIGNALS:
    void indexChosen(int index);
    void questionBankChosen();
    void assessmentsChosen();
    void signOutChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<int, MenuRow*>> m_pages;
    QList<MenuRow*> m_rows;
};
