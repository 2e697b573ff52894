#pragma once

#include "presentation/features/academic/schedules/schedule_card.h"
#include "widgets/card_list/card_list_view.h"

#include <QElapsedTimer>

// Paints a schedule card, top to bottom: the day (red and struck through,
// with a "CANCELLED" badge, once cancelled), the time chip and the staff's
// menu; the batch's name for staff; on Today "Join Live Session" when the
// batch has a link; then the role's buttons and badges, wrapping onto more
// lines in a narrow window. Cards differ in height by what they carry.
class ScheduleCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action {
        menu = 1,
        joinLive,
        uploadNote,
        applyForLeave,
        markAttendance,
        leaveRequests,
        editLink,
    };

    explicit ScheduleCardDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;

    // How far the light sweeping over "Join Live Session" has come: it
    // crosses the button once every two seconds, over the first part of the
    // period (while lit), and the button is plain for the rest.
    qreal shimmerPhase() const;
    bool isShimmerLit() const;

private:
    QElapsedTimer m_shimmer;
};
