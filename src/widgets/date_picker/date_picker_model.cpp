/*
 * Keeps a date picker's selected day and shown month consistent with the options' range and rule.
 * The constructor clamps the starting day into the range and walks forward, then back, to a
 * pickable day. select, moveSelection and nearestSelectable all test days through isSelectable,
 * and each walk is bounded so a rule refusing every day still ends. m_month is always the first of
 * a month, which monthGrid lays out Sunday-first with invalid dates as padding.
 */
#include "widgets/date_picker/date_picker_model.h"

namespace {

QDate firstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

} // namespace

DatePickerModel::DatePickerModel(DatePickerOptions options) : m_options(std::move(options))
{
    // initial falls back to first; when both are invalid there is no start and so no selection.
    QDate start = m_options.initial.isValid() ? m_options.initial : m_options.first;
    if (start.isValid() && m_options.first.isValid() && start < m_options.first)
        start = m_options.first;
    if (start.isValid() && m_options.last.isValid() && start > m_options.last)
        start = m_options.last;
    if (start.isValid()) {
        // Forward first, so with weekdays only and a Saturday start the next Monday is chosen;
        // backward only when nothing forward is pickable up to the limit.
        m_selected = nearestSelectable(start, 1);
        if (!m_selected.isValid())
            m_selected = nearestSelectable(start, -1);
    }
    // When nothing is selectable the start's month is still shown, or the current month when there
    // is no start at all.
    const QDate shown = m_selected.isValid() ? m_selected : (start.isValid() ? start : QDate::currentDate());
    m_month = firstOfMonth(shown);
}

bool DatePickerModel::isSelectable(const QDate& day) const
{
    if (!day.isValid())
        return false;
    if (m_options.first.isValid() && day < m_options.first)
        return false;
    if (m_options.last.isValid() && day > m_options.last)
        return false;
    return !m_options.selectable || m_options.selectable(day);
}

bool DatePickerModel::select(const QDate& day)
{
    if (!isSelectable(day))
        return false;
    m_selected = day;
    m_month = firstOfMonth(day);
    return true;
}

bool DatePickerModel::moveSelection(int days)
{
    if (days == 0)
        return false;
    // With no selection the walk starts from the shown month's first day, so moveSelection(1) in
    // March first tries 2 March.
    const QDate from = m_selected.isValid() ? m_selected : m_month;
    // The sign of days picks the walk's direction; select then checks the target again and moves
    // the shown month to it.
    const QDate target = nearestSelectable(from.addDays(days), days > 0 ? 1 : -1);
    return target.isValid() && select(target);
}

QDate DatePickerModel::nearestSelectable(const QDate& from, int step) const
{
    // Without a bound that way, a rule refusing every day would never end the walk: a year is enough.
    const QDate limit = step > 0 ? (m_options.last.isValid() ? m_options.last : from.addYears(1))
                                 : (m_options.first.isValid() ? m_options.first : from.addYears(-1));
    // The limit itself is tried; when from already lies past it the loop runs zero times and an
    // invalid date comes back.
    for (QDate day = from; step > 0 ? day <= limit : day >= limit; day = day.addDays(step)) {
        if (isSelectable(day))
            return day;
    }
    return {};
}

bool DatePickerModel::canShowPreviousMonth() const
{
    // Months are compared, not days: with first on 15 March, March may be shown but February may
    // not.
    return !m_options.first.isValid() || m_month > firstOfMonth(m_options.first);
}

bool DatePickerModel::canShowNextMonth() const
{
    return !m_options.last.isValid() || m_month < firstOfMonth(m_options.last);
}

void DatePickerModel::showPreviousMonth()
{
    if (canShowPreviousMonth())
        m_month = m_month.addMonths(-1);
}

void DatePickerModel::showNextMonth()
{
    if (canShowNextMonth())
        m_month = m_month.addMonths(1);
}

QList<QDate> DatePickerModel::monthGrid() const
{
    QList<QDate> grid;
    // Qt numbers Monday 1 to Sunday 7, so % 7 gives Sunday 0 blanks and Saturday 6; a month
    // starting on a Wednesday (3) gets three leading blanks.
    const int leading = m_month.dayOfWeek() % 7;   // Sunday first
    for (int i = 0; i < leading; ++i)
        grid.append(QDate());
    for (int day = 1; day <= m_month.daysInMonth(); ++day)
        grid.append(m_month.addDays(day - 1));
    // Blanks complete the last week: a 30-day month starting on a Saturday has 6 + 30 = 36 cells,
    // padded to 42.
    while (grid.size() % 7 != 0)
        grid.append(QDate());
    return grid;
}
