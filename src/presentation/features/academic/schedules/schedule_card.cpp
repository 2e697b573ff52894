/*
 * Turns one ScheduleRecord and the shared lookups into a ScheduleCard whose display texts and
 * controls are worked out in advance, and holds a tab's cards as a list model.
 */
#include "presentation/features/academic/schedules/schedule_card.h"

ScheduleCard ScheduleCard::of(const ScheduleRecord& session, std::optional<UserRole> role, ScheduleTab tab,
                              const ScheduleLookups& lookups, const QTimeZone& zone)
{
    // Reads the session's date-time in the given zone, then hands off to the overload that takes
    // it already read.
    return of(session, ScheduleDays::inZone(session, zone), role, tab, lookups);
}

ScheduleCard ScheduleCard::of(const ScheduleRecord& session, const QDateTime& when, std::optional<UserRole> role,
                              ScheduleTab tab, const ScheduleLookups& lookups)
{
    ScheduleCard card;
    card.session = session;
    // If the date-time cannot be read, the card shows the raw date text instead of a blank header.
    card.date = when.isValid() ? ScheduleDays::cardDate(when.date()) : session.dateText();
    card.time = session.startTime() + QStringLiteral(" - ") + session.endTime();
    card.batchLine = QStringLiteral("Batch: ") + session.batch().name().value_or(QString());
    card.cancelled = session.isCancelled();
    const std::optional<LeaveRequest> leave = lookups.leaveRequestFor(session);
    card.controls = ScheduleCardControls::of(role, tab, card.cancelled, !card.classLink().isEmpty(), leave.has_value());
    if (leave) {
        card.leaveText = QStringLiteral("Leave: ") + leave->status();
        card.leaveStatus = leave->leaveStatus();
    }
    // The uploaded badge needs note upload to be offered, and the note lookup is skipped for cards
    // that lack it.
    card.noteUploaded = card.controls.noteUpload && lookups.hasNoteFor(session);
    return card;
}

ScheduleCardModel::ScheduleCardModel(ScheduleTab tab, QObject* parent) : RecordListModel(parent), m_tab(tab) {}

QVariant ScheduleCardModel::dataOf(const ScheduleCard& card, int role) const
{
    // Only the date is given out for display and accessibility. The delegate reads the rest of the
    // card through cardAt().
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return card.date;
    return {};
}
