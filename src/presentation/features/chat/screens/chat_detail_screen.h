#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class MessageInputBar;
class MessageListModel;
class MessageListView;
class QStackedWidget;
class ScreenTitleBar;

// One conversation: the title bar with the chat's name, its messages as
// bubbles (the user's own at the right) and the bar to write a new one.
//
// It shows the chat store's open conversation, whichever chat that is (the
// list asked for this chat's messages before pushing it), and follows every
// state of the store to the end of the list. A message sent enters the list
// only when the server sends it back.
class ChatDetailScreen : public QWidget {
    Q_OBJECT

public:
    ChatDetailScreen(const QString& chatId, const QString& chatName, QWidget* parent = nullptr);

    QString chatId() const { return m_chatId; }
    QString chatName() const { return m_chatName; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void attach();
    void render();
    void sendMessage();
    void scrollToBottom();

    QString m_chatId;
    QString m_chatName;
    ScreenTitleBar* m_titleBar;
    QStackedWidget* m_body;
    MessageListModel* m_model;
    MessageListView* m_list;
    MessageInputBar* m_input;
    QTimer m_frameScroll;   // once the frame is drawn
    QTimer m_laterScroll;   // and a moment later
    bool m_attached = false;
};
