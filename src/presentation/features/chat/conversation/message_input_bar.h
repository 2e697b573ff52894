#pragma once

#include <QAbstractButton>
#include <QWidget>

class MessageField;

// The round send button: the cyan-to-blue gradient with the send icon.
class SendButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int size = 48;

    explicit SendButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {size, size}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The bar under a conversation: a pill-shaped field (MessageField, which
// takes a message of any length) with the hint "Type a message..." and the
// send button. `send` is signalled by the button and by Enter in the field;
// what to do with the message is the screen's.
class MessageInputBar : public QWidget {
    Q_OBJECT

public:
    explicit MessageInputBar(QWidget* parent = nullptr);

    MessageField* field() const { return m_field; }
    SendButton* sendButton() const { return m_send; }

Q_SIGNALS:
    void send();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MessageField* m_field;
    SendButton* m_send;
};
