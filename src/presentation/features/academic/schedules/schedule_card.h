#pragma once

#include "presentation/features/academic/schedules/schedule_card_rules.h"
#include "presentation/features/academic/schedules/schedule_tabs.h"
#include "widgets/card_list/record_list_model.h"

#include <QList>

#include <optional>

// What one schedule card shows, worked out once per load.
struct ScheduleCard {
    ScheduleRecord session;
    // "Tuesday, Mar 11, 2025" (the session's local day), or the date as
    // written when it cannot be read.
    QString date;
    // "5:00 PM - 6:00 PM", in the server's wording.
    QString time;
    // "Batch: " and the batch's name.
    QString batchLine;
    bool cancelled = false;
    ScheduleCardControls controls;
    // The student's leave request for the session, if any: "Leave: " and its status.
    QString leaveText;
    LeaveStatus leaveStatus = LeaveStatus::unknown;
    bool noteUploaded = false;

    QString classLink() const { return session.batch().classLink(); }

    static ScheduleCard of(const ScheduleRecord& session, std::optional<UserRole> role, ScheduleTab tab,
                           const ScheduleLookups& lookups, const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The same, with the session's date-time in the user's zone already read.
    static ScheduleCard of(const ScheduleRecord& session, const QDateTime& when, std::optional<UserRole> role,
                           ScheduleTab tab, const ScheduleLookups& lookups);
};

// The cards of one tab, for a CardListView.
class ScheduleCardModel : public RecordListModel<ScheduleCard> {
    Q_OBJECT

public:
    explicit ScheduleCardModel(ScheduleTab tab, QObject* parent = nullptr);

    ScheduleTab tab() const { return m_tab; }
    void setCards(const QList<ScheduleCard>& cards) { setRecords(cards); }
    const ScheduleCard& cardAt(int row) const { return record(row); }

protected:
    QVariant dataOf(const ScheduleCard& card, int role) const override;

private:
    ScheduleTab m_tab;
};
