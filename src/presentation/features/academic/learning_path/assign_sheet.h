#pragma once

#include <QWidget>

class AssignSheetModel;
class DropdownField;
class PrimaryButton;
class QAbstractButton;
class ThemedLabel;

// The assign sheet over AssignSheetModel: "Resource Type", "Assign To" (the
// whole batch or one student), "Due Date" (a day from today to a year ahead)
// and "Confirm Assignment". It closes with true once the server has created
// the assignment; a failure leaves it open with its choices.
class AssignSheet : public QWidget {
    Q_OBJECT

public:
    explicit AssignSheet(AssignSheetModel* model, QWidget* parent = nullptr);

    AssignSheetModel& model() const { return *m_model; }
    DropdownField* typeField() const { return m_type; }
    DropdownField* assigneeField() const { return m_assignee; }
    QAbstractButton* dueDateButton() const { return m_due; }
    PrimaryButton* confirmButton() const { return m_confirm; }
    QSize sizeHint() const override;

private:
    void render();
    void pickDueDate();

    AssignSheetModel* m_model;
    DropdownField* m_type;
    DropdownField* m_assignee;
    QAbstractButton* m_due;
    PrimaryButton* m_confirm;
};
