#pragma once

#include "widgets/page_scaffold.h"

#include <QPointer>
#include <QString>
#include <QTimer>

class AsyncView;
class ChatBloc;
class MessageInputBar;
class MessageListModel;
class MessageListView;

// One conversation: the title bar with the chat's name, its messages as
// bubbles (the user's own at the right) and the bar to write a new one.
//
// It shows the chat store's open conversation, whichever chat that is (the
// list asked for this chat's messages before pushing it), and follows every
// state of the store to the end of the list. A message sent enters the list
// only when the server sends it back. A message too long for one packet of
// the server is not sent: the screen says so and keeps it in the field. As it
// goes, the screen tells the store that the conversation has closed.
class ChatDetailScreen : public PageScaffold {
    Q_OBJECT

public:
    ChatDetailScreen(const QString& chatId, const QString& chatName, QWidget* parent = nullptr);
    ~ChatDetailScreen() override;

    QString chatId() const { return m_chatId; }
    QString chatName() const { return m_chatName; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void attach();
    void render();
    void sendMessage();
    void scrollToBottom();

    QString m_chatId;
    QString m_chatName;
    MessageListModel* m_model;
    MessageListView* m_list;
    AsyncView* m_messages;
    MessageInputBar* m_input;
    QTimer m_frameScroll;   // once the frame is drawn
    QTimer m_laterScroll;   // and a moment later
    bool m_attached = false;
    QPointer<ChatBloc> m_store;   // the store it was shown over, while it lives
};
