#pragma once

#include "presentation/features/chat/conversation/message_draft.h"

#include <QClipboard>
#include <QLineEdit>

// The field a message is written in: a line edit over a MessageDraft, so a
// message of any length (a megabyte pasted) stays as quick to type into,
// move through and show as a short one. The line edit holds the draft's
// window around the cursor (text() is that part; message() the whole); what
// reaches beyond it goes through the draft: a paste or a drop of more than
// nativeInsertCharacters, Select All, Copy and Cut of a selection larger than
// the window, Home and End (and their selecting forms), from the keyboard,
// the context menu and the middle button alike. Setting the line edit's text
// from outside (setText, clear) sets the whole message.
class MessageField : public QLineEdit {
    Q_OBJECT

public:
    // A paste or drop of up to this many characters is inserted by the line
    // edit itself (and can be undone there); a longer one by the draft.
    static constexpr qsizetype nativeInsertCharacters = 1024;

    explicit MessageField(QWidget* parent = nullptr);

    // The whole message.
    const QString& message() const { return m_draft.text(); }
    void setMessage(const QString& text);
    const MessageDraft& draft() const { return m_draft; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Does what `event` asks when it reaches beyond the line edit's text.
    bool handledByDraft(QKeyEvent* event);
    // Puts the draft's window, cursor and selection into the line edit.
    void showDraft();
    // Tells the draft where the line edit's cursor and selection are.
    void followField();
    void recentreIfNeeded();
    void recentreLater();
    void insertText(const QString& text);
    void paste(QClipboard::Mode mode);
    void copySelection(bool cut);
    void selectWhole();

    MessageDraft m_draft;
    bool m_showing = false;         // the line edit is being set from the draft
    bool m_edited = false;          // the coming textChanged follows an edit in the field
    bool m_recentrePosted = false;
};
