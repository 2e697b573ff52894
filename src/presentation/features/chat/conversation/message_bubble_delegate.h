#pragma once

#include "widgets/theme/metrics.h"

#include <QStyledItemDelegate>

#include <vector>

class MessageListModel;

// Where the parts of one message go, in its row: the sender's name above
// another's bubble, the bubble, the content in it and the time under the
// content.
struct BubbleLayout {
    QRectF name;      // empty for the user's own messages
    QRectF bubble;
    QRectF content;
    QRectF time;
    qreal height = 0; // name line and bubble
};

// Paints the messages of a conversation as bubbles: the user's own at the
// right on the blue-to-teal gradient with a square lower-right corner,
// others' at the left on the slate gradient with a thin edge, a square
// lower-left corner and the sender's name above. A bubble is at most three
// quarters of the row wide; its content wraps inside (plain text). Rows are
// 12 px apart, the list padded by 16.
//
// Heights are measured once per message and row width and kept, so a long
// conversation lays out again (after a live message) without measuring text.
class MessageBubbleDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int listPadding = Spacing::md;
    static constexpr int rowGap = Spacing::sm;

    explicit MessageBubbleDelegate(MessageListModel* model, QObject* parent = nullptr);

    // The width of the rows (the list's viewport); measured heights are kept per width.
    void setRowWidth(int width);
    int rowWidth() const { return m_rowWidth; }

    // The parts of a message with `content`, laid out in a row of `rowWidth` from (0, 0).
    static BubbleLayout layOut(const QString& content, bool mine, int rowWidth);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    qreal blockHeight(int row) const;
    // Space above the row's bubble (and below the last one).
    int topSpace(int row) const { return row == 0 ? listPadding : rowGap; }

    MessageListModel* m_model;
    int m_rowWidth = 0;
    mutable std::vector<float> m_heights;   // per row; negative until measured
};
