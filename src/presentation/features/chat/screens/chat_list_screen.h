#pragma once

#include "widgets/page_scaffold.h"

class CardListBody;
class CardListView;
class ChatListModel;
class ChatRowDelegate;

// The user's conversations, one card each, in the chat store's order.
//
// Once on screen it opens the live connection for the signed-in user and
// loads the chats. A spinner stands in while the first list loads; a failed
// load shows its text, and an empty list "No conversations yet.", both only
// while no chats are shown, so rows already there stay through a reload.
// Tapping a chat loads its messages and opens it.
//
// Embedded in a dashboard it draws no title bar and no background of its
// own; on a page of its own it has the title "Communications", which fades
// and slides in.
class ChatListScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit ChatListScreen(bool isEmbedded = false, QWidget* parent = nullptr);

    CardListBody* listBody() const { return m_body; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void attach();
    void render();
    void openChat(int row);
    void playTitleEntrance();

    CardListView* m_list;
    CardListBody* m_body;
    ChatListModel* m_model;
    ChatRowDelegate* m_delegate;
    QString m_userId;
    bool m_attached = false;
    bool m_entrancePlayed = false;
};
