#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// What a date picker offers: the first and last days that may be picked, a
// rule that may refuse single days between them, the day selected when it
// opens, and its look.
struct DatePickerOptions {
    QDate first;
    QDate last;
    // The day selected when the picker opens. When it cannot be picked, the
    // nearest day after it that can (else before it) is selected instead.
    QDate initial;
    // Whether a day between `first` and `last` may be picked; unset: every day.
    std::function<bool(const QDate&)> selectable;
    // Drawn in the dark theme whatever the application's theme.
    bool alwaysDark = false;
    QString title = QStringLiteral("Select date");
    QString confirmText = QStringLiteral("OK");
    QString cancelText = QStringLiteral("Cancel");
};

// The state of a date picker without widgets: the selected day and the month
// on show, and every rule of moving between them. A day that cannot be
// picked is never selected.
class DatePickerModel {
public:
    explicit DatePickerModel(DatePickerOptions options);

    const DatePickerOptions& options() const { return m_options; }

    // Inside the range and allowed by the rule.
    bool isSelectable(const QDate& day) const;
    // The selected day; invalid when no day can be picked at all.
    QDate selected() const { return m_selected; }
    // Selects `day` and shows its month; false (and nothing changes) when it cannot be picked.
    bool select(const QDate& day);
    // Moves the selection `days` days on (back when negative), passing over
    // days that cannot be picked; stays when no such day lies that way.
    bool moveSelection(int days);

    // The first day of the month on show.
    QDate shownMonth() const { return m_month; }
    bool canShowPreviousMonth() const;
    bool canShowNextMonth() const;
    void showPreviousMonth();
    void showNextMonth();
    // The days of the month on show, laid out in weeks from Sunday: the
    // weeks' days before the first and after the last are invalid dates.
    QList<QDate> monthGrid() const;

private:
    QDate nearestSelectable(const QDate& from, int step) const;

    DatePickerOptions m_options;
    QDate m_selected;
    QDate m_month;
};
