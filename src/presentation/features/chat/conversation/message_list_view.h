#pragma once

#include <QListView>

class MessageBubbleDelegate;
class MessageListModel;
class QTimer;
class QVariantAnimation;

// The messages of a conversation: a list view over MessageListModel whose
// bubbles MessageBubbleDelegate paints. Only the rows in view are painted;
// a live message adds one row. The list holds the newest messages; when it
// is scrolled to within a screen or two of its top, older ones are put above
// (olderRows at a time, after the scroll has been handled) and the rows in
// view stay where they were, so a conversation of any length opens and
// scrolls at the cost of what has been shown.
class MessageListView : public QListView {
    Q_OBJECT

public:
    explicit MessageListView(MessageListModel* model, QWidget* parent = nullptr);

    MessageListModel* messages() const { return m_model; }
    MessageBubbleDelegate* bubbles() const { return m_delegate; }

    // Glides to the end of the list over 300 ms, easing out; a scroll
    // already gliding is redirected to the new end.
    void scrollToEnd();
    bool isGliding() const;
    // Goes to the end at once.
    void jumpToEnd();

    // Older messages put above the first row at a time.
    static constexpr int olderRows = 100;

    // Where row `row`'s "Show whole message" is, in the viewport; empty when it has none.
    QRect showWholeRect(int row) const;

Q_SIGNALS:
    // "Show whole message" was clicked under a message shown cut.
    void wholeMessageRequested(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Puts older messages above while the top is near, keeping the rows in view in place.
    void showOlderIfNear();

    MessageListModel* m_model;
    MessageBubbleDelegate* m_delegate;
    QVariantAnimation* m_glide;
    QTimer* m_entranceTicker;
    QTimer* m_olderCheck;
};
