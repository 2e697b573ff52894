/*
 * A line edit that holds only MessageDraft's window of the message and keeps the draft in step
 * with what happens in it. Typing and cursor moves reach the draft through the line edit's
 * signals; while showDraft() puts the window in the field, m_showing makes those signals ignored.
 * Actions that reach beyond the window are routed through the draft instead: pasting or dropping
 * more than nativeInsertCharacters, Select All, copying or cutting a selection that reaches beyond
 * the window, and moving to the start or end past the window, from keys, mouse, drops and the
 * context menu. After its own signals the window moves in one queued call; after event handlers it
 * moves at once.
 */
#include "presentation/features/chat/conversation/message_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <initializer_list>
#include <limits>
#include <utility>

namespace {

bool matchesAny(QKeyEvent* event, std::initializer_list<QKeySequence::StandardKey> keys)
{
    for (const QKeySequence::StandardKey key : keys) {
        if (event->matches(key))
            return true;
    }
    return false;
}

} // namespace

MessageField::MessageField(QWidget* parent) : QLineEdit(parent)
{
    // No cut of its own (a line edit's default is 32,767 characters): what
    // was typed is sent, or the screen says it is too long.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_showing)
            return;
        // m_edited lets the textChanged that follows skip a change already folded into the draft
        // here.
        m_edited = true;
        m_draft.fieldEdited(text);
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // std::exchange reads m_edited and clears it for the next change.
        if (m_showing || std::exchange(m_edited, false))
            return;
        // Set from outside (setText, clear): the whole message.
        m_draft.setText(text);
        recentreLater();
    });
    const auto moved = [this] {
        if (m_showing)
            return;
        followField();
        recentreLater();
    };
    // Both a cursor move and a selection change copy the field's positions into the draft.
    connect(this, &QLineEdit::cursorPositionChanged, this, moved);
    connect(this, &QLineEdit::selectionChanged, this, moved);
}

void MessageField::setMessage(const QString& text)
{
    m_draft.setText(text);
    if (m_draft.needsRecentre())
        m_draft.recentre();
    showDraft();
}

void MessageField::showDraft()
{
    m_showing = true;
    setText(m_draft.shown().toString());
    const int cursor = int(m_draft.shownCursor());
    const int anchor = int(m_draft.shownAnchor());
    if (anchor == cursor)
        setCursorPosition(cursor);
    else
        setSelection(anchor, cursor - anchor);
    m_showing = false;
}

void MessageField::followField()
{
    const qsizetype cursor = cursorPosition();
    qsizetype anchor = cursor;
    if (hasSelectedText())
        anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    m_draft.fieldMoved(cursor, anchor);
}

void MessageField::recentreIfNeeded()
{
    if (!m_draft.needsRecentre())
        return;
    m_draft.recentre();
    showDraft();
}

// From the line edit's own signals, which it sends in the middle of its work:
// the window moves once it is done.
void MessageField::recentreLater()
{
    // Only one queued call at a time; the flag clears as it runs, so later signals can queue
    // another.
    if (m_recentrePosted)
        return;
    m_recentrePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_recentrePosted = false;
            recentreIfNeeded();
        },
        Qt::QueuedConnection);
}

void MessageField::insertText(const QString& text)
{
    // Nothing to insert and nothing to replace.
    if (isReadOnly() || (text.isEmpty() && !m_draft.hasSelection()))
        return;
    if (text.size() <= nativeInsertCharacters) {
        // Small texts go through the line edit itself, whose signals bring them into the draft.
        insert(text);
        recentreIfNeeded();
        return;
    }
    // Larger texts go into the draft, which recentres; the field then shows the new window.
    m_draft.insert(text);
    showDraft();
}

void MessageField::paste(QClipboard::Mode mode) { insertText(QGuiApplication::clipboard()->text(mode)); }

void MessageField::copySelection(bool cut)
{
    if (!m_draft.selectionBeyondWindow()) {
        // The selection lies inside the window, so the field's own copy or cut covers all of it.
        cut ? QLineEdit::cut() : QLineEdit::copy();
        return;
    }
    // The whole selected text from the draft, including what lies outside the window.
    QGuiApplication::clipboard()->setText(m_draft.selectedText());
    if (cut && !isReadOnly()) {
        m_draft.removeSelection();
        showDraft();
    }
}

void MessageField::selectWhole()
{
    if (m_draft.showsAll()) {
        // The field holds the whole text, so its own Select All selects the whole message.
        selectAll();
        return;
    }
    m_draft.selectAll();
    showDraft();
}

void MessageField::keyPressEvent(QKeyEvent* event)
{
    if (!handledByDraft(event)) {
        QLineEdit::keyPressEvent(event);
        // Typing or moving may have brought the cursor near an edge of the window.
        recentreIfNeeded();
        return;
    }
    event->accept();
}

bool MessageField::handledByDraft(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectWhole();
    } else if (event->matches(QKeySequence::Copy)) {
        copySelection(false);
    } else if (event->matches(QKeySequence::Cut)) {
        copySelection(true);
    } else {
        // With the window at 2,000, Shift+Home moves the cursor to 0 in the draft and keeps the
        // anchor, selecting everything before it.
        const bool selecting = matchesAny(event, {QKeySequence::SelectStartOfLine, QKeySequence::SelectStartOfBlock, QKeySequence::SelectStartOfDocument,
                                                  QKeySequence::SelectEndOfLine, QKeySequence::SelectEndOfBlock, QKeySequence::SelectEndOfDocument});
        const bool toStart = matchesAny(event, {QKeySequence::MoveToStartOfLine, QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToStartOfDocument,
                                                QKeySequence::SelectStartOfLine, QKeySequence::SelectStartOfBlock, QKeySequence::SelectStartOfDocument});
        const bool toEnd = matchesAny(event, {QKeySequence::MoveToEndOfLine, QKeySequence::MoveToEndOfBlock, QKeySequence::MoveToEndOfDocument,
                                              QKeySequence::SelectEndOfLine, QKeySequence::SelectEndOfBlock, QKeySequence::SelectEndOfDocument});
        // Beyond the window: the start or the end of the whole message.
        if (toStart && m_draft.windowStart() > 0)
            m_draft.moveTo(0, selecting);
        else if (toEnd && m_draft.windowEnd() < m_draft.text().size())
            m_draft.moveTo(m_draft.text().size(), selecting);
        else
            return false;
        showDraft();
    }
    return true;
}

void MessageField::mouseMoveEvent(QMouseEvent* event)
{
    QLineEdit::mouseMoveEvent(event);
    recentreIfNeeded();
}

void MessageField::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection where the system has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        // Deselecting reaches followField through selectionChanged, clearing the draft's
        // selection, so the paste goes in at the cursor.
        deselect();
        paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    recentreIfNeeded();
}

void MessageField::dropEvent(QDropEvent* event)
{
    const QString text = event->mimeData()->text();
    // Small or read-only drops are left to the line edit.
    if (text.size() <= nativeInsertCharacters || isReadOnly()) {
        QLineEdit::dropEvent(event);
        recentreIfNeeded();
        return;
    }
    event->acceptProposedAction();
    // Moving the cursor to the drop point reaches the draft through followField, so the draft's
    // insert lands there.
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    m_draft.insert(text);
    showDraft();
}

void MessageField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    // The actions that reach beyond the window go through the draft. They
    // are known by their names where Qt gives them one, else by their texts
    // (the line edit's own, translated as it translates them, a shortcut after).
    const auto reroute = [this, menu](const char* name, const char* text, auto handler) {
        const QString shown = QLineEdit::tr(text);
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String(name) || (!action->isSeparator() && action->text().startsWith(shown))) {
                // Drops the action's connections to this field and connects the draft's handler in
                // their place; only the first match is rerouted.
                action->disconnect(this);
                connect(action, &QAction::triggered, this, handler);
                return;
            }
        }
    };
    reroute("edit-paste", "&Paste", [this] { paste(QClipboard::Clipboard); });
    reroute("edit-copy", "&Copy", [this] { copySelection(false); });
    reroute("edit-cut", "Cu&t", [this] { copySelection(true); });
    reroute("select-all", "Select All", [this] { selectWhole(); });
    // The menu deletes itself once closed; popup does not wait for a choice.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
