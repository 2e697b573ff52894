#pragma once

#include <QListView>

class MessageBubbleDelegate;
class MessageListModel;
class QTimer;
class QVariantAnimation;

// The messages of a conversation: a list view over MessageListModel whose
// bubbles MessageBubbleDelegate paints. Only the rows in view are painted;
// a live message adds one row.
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

    // Where row `row`'s "Show whole message" is, in the viewport; empty when it has none.
    QRect showWholeRect(int row) const;

Q_SIGNALS:
    // "Show whole message" was clicked under a message shown cut.
    void wholeMessageRequested(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MessageListModel* m_model;
    MessageBubbleDelegate* m_delegate;
    QVariantAnimation* m_glide;
    QTimer* m_entranceTicker;
};
