#pragma once

#include "core/async/task.h"
#include "widgets/date_picker/date_picker_model.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class IconButton;
class MonthGrid;

// A calendar for picking one day, over a DatePickerModel: the selected day
// written large, the month on show with arrows to the months before and
// after (as far as the range allows), and the month's days, those that
// cannot be picked dimmed and deaf to clicks. The arrow keys move the
// selection over days that cannot be picked, Page Up and Page Down change
// the month, Enter confirms.
//
//     DatePickerOptions options{.first = today, .last = today.addDays(365), .initial = today.addDays(1)};
//     options.selectable = [](const QDate& day) { return day.dayOfWeek() < 6; };   // weekdays only
//     DatePickerDialog::pick(this, options).then(this, [this](const std::optional<QDate>& day) {
//         if (day) ...
//     });
class DatePickerDialog : public QDialog {
    Q_OBJECT

public:
    explicit DatePickerDialog(DatePickerOptions options, QWidget* parent = nullptr);

    // Opens the picker window-modal over `context`; the picked day, or none
    // when it was dismissed.
    static Task<std::optional<QDate>> pick(const QWidget* context, DatePickerOptions options);

    const DatePickerModel& model() const { return m_model; }
    MonthGrid* grid() const { return m_grid; }
    // Selects `day` as a click on it would; false when it cannot be picked.
    bool selectDay(const QDate& day);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    DatePickerModel m_model;
    QLabel* m_selectedText;
    QLabel* m_monthTitle;
    IconButton* m_previous;
    IconButton* m_next;
    MonthGrid* m_grid;
    QPushButton* m_confirm;
};

// The days of one month in weeks from Sunday, painted: the selected day in a
// filled accent circle, today ringed, days that cannot be picked dimmed.
class MonthGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int cellSize = 40;

    explicit MonthGrid(const DatePickerModel& model, QWidget* parent = nullptr);

    // Where `day` is drawn; empty when it is not in the month on show.
    QRect dayRect(const QDate& day) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void dayClicked(const QDate& day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint origin() const;
    QDate dayAt(const QPoint& position) const;

    const DatePickerModel& m_model;
    QDate m_hovered;
};
