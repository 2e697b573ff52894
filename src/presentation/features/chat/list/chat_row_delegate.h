#pragma once

#include "widgets/card_list/card_list_view.h"

// The card of one chat: the round avatar with the name's first letter (violet
// to pink for a group, blue to teal otherwise), the name and the last
// message's time, the preview and, when messages are unread, a cyan badge
// with their count; a chat with unread messages has a cyan edge and glow.
// Cards slide in from the side as they fade in.
class ChatRowDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 94;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The avatar's letter: the name's first character in upper case, "C" for no name.
    static QString initial(const QString& name);
};
