#pragma once

#include "presentation/features/chat/conversation/bubble_text.h"
#include "widgets/theme/metrics.h"

#include <QHash>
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
    QRectF more;      // "Show whole message", under a message shown cut; empty otherwise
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
// A message longer than shownCharacters is shown cut there, with "Show
// whole message" under it (the view opens the whole text on a click).
//
// Heights are measured once per message and row width and kept, so a long
// conversation lays out again (after a live message) without measuring text;
// the wrapped lines of the rows painted last are kept too (by row and width),
// so a repaint wraps nothing, and only the lines in view are drawn.
class MessageBubbleDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int listPadding = Spacing::md;
    static constexpr int rowGap = Spacing::sm;
    // The most characters of a message a bubble shows.
    static constexpr qsizetype shownCharacters = 10000;
    // What a bubble shows of `content`: all of it, or its start cut at a
    // character (never inside a pair of surrogates).
    static QStringView shownPart(const QString& content);

    explicit MessageBubbleDelegate(MessageListModel* model, QObject* parent = nullptr);

    // The width of the rows (the list's viewport); measured heights are kept per width.
    void setRowWidth(int width);
    int rowWidth() const { return m_rowWidth; }

    // The parts of a message with `content`, laid out in a row of `rowWidth` from (0, 0).
    static BubbleLayout layOut(const QString& content, bool mine, int rowWidth);
    // The same for text already wrapped to the content's width (contentWidth()).
    static BubbleLayout layOut(const WrappedText& text, bool cut, bool mine, int rowWidth);
    static qreal contentWidth(int rowWidth);

    // Row `row`'s parts, in its row from (0, 0) (its top space excluded).
    BubbleLayout layoutOf(int row) const;
    // The top of a row's parts within its rectangle.
    int topSpace(int row) const { return row == 0 ? listPadding : rowGap; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    qreal blockHeight(int row) const;
    // The row's shown text wrapped to the current width, from the cache.
    const WrappedText& wrapped(int row) const;
    void forget();

    MessageListModel* m_model;
    int m_rowWidth = 0;
    mutable std::vector<float> m_heights;   // per row; negative until measured
    mutable QHash<int, WrappedText> m_wrapped;   // rows painted lately, at m_rowWidth
};
