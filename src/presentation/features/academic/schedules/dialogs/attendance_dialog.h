#pragma once

#include "presentation/features/academic/schedules/session_actions.h"

#include <QAbstractButton>
#include <QDialog>

class QCheckBox;
class ToggleSwitch;

// "Mark Attendance": one panel per student offered, with the name, "Present"
// or "Absent" and a switch; while present, a second line opens with "Late"
// and three candies for the sweets. "Save Attendance" accepts the dialog;
// entries() is then what is sent. The panels come in slices as the list is
// scrolled near its end, so a session of thousands of students builds what
// is seen; every student is sent whatever was built.
class AttendanceDialog : public QDialog {
    Q_OBJECT

public:
    explicit AttendanceDialog(AttendanceSheet sheet, QWidget* parent = nullptr);

    const AttendanceSheet& sheet() const { return m_sheet; }

    // The parts of row `row`, for tests and keyboard users alike; null for a
    // row not built yet.
    ToggleSwitch* presentSwitch(int row) const;
    QCheckBox* lateBox(int row) const;
    QAbstractButton* candy(int row, int mark) const;

    static constexpr int panelsPerSlice = 30;
    static constexpr int sliceDistance = 600;

private:
    QWidget* buildPanel(int i);
    void addPanelsNearEnd();

    AttendanceSheet m_sheet;
    int m_shown = 0;
    class QVBoxLayout* m_rows = nullptr;
    class QScrollArea* m_scroll = nullptr;
};

// One candy of the sweets: opaque when counted, faint otherwise.
class CandyButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CandyButton(QWidget* parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    QSize sizeHint() const override { return {38, 38}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lit = false;
};
