#pragma once

#include "widgets/icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

// A row of the tutor's side menu: an icon and a label. Selected, it is tinted
// and framed in amber, its icon amber and its label bold in the main text
// colour; otherwise the label is in the text at 70 %.
class TutorMenuRow : public QAbstractButton {
    Q_OBJECT

public:
    TutorMenuRow(const QString& label, AppIcon icon, std::optional<QColor> iconColor = std::nullopt, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override { return {228, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppIcon m_icon;
    std::optional<QColor> m_iconColor;
    bool m_selected = false;
    bool m_hovered = false;
};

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
    TutorMenuRow* row(const QString& label) const;

Q_SIGNALS:
    void indexChosen(int index);
    void questionBankChosen();
    void assessmentsChosen();
    void signOutChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::pair<int, TutorMenuRow*>> m_pages;
    QList<TutorMenuRow*> m_rows;
};
