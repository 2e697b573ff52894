#pragma once

#include "domain/records/assessment_question.h"

#include <QList>
#include <QStringList>

#include <optional>

// The entries of a question being edited, without widgets: its options (the
// left items of the pairs, the rows of a grid or table, the steps, the
// statements), its right items (the columns of a grid or table) and which
// options are marked correct.
//
// Each entry has a key of its own, so work that finishes later (a picture
// upload) finds the entry it was started for even after others were added or
// removed. An operation that can refuse answers whether it changed anything.
class QuestionEntries {
public:
    struct Entry {
        quint64 key = 0;
        QuestionOption option;
        // Where the selection of the entry's text field began; -1 while the
        // field never held a caret (tag insertion appends then).
        int anchor = -1;
    };

    const QList<Entry>& entries() const { return m_options; }
    const QList<Entry>& rightEntries() const { return m_rightOptions; }
    QList<QuestionOption> options() const;
    QList<QuestionOption> rightOptions() const;
    // The options' texts in their order.
    QStringList texts() const;
    qsizetype size() const { return m_options.size(); }
    qsizetype rightSize() const { return m_rightOptions.size(); }

    // Appends an entry made of `option` (a copy as it is).
    void append(const QuestionOption& option = QuestionOption::create());
    void appendRight(const QuestionOption& option = QuestionOption::create());
    // Removes the entry; the marks stay as they are.
    void removeAt(int index);
    void removeRightAt(int index);
    // A question's items as they were saved, normalized.
    void appendSaved(const QList<QuestionOption>& items);
    void appendSavedRight(const QList<QuestionOption>& items);

    // Typing into an entry's text: stored at once.
    void setText(int index, const QString& text);
    void setRightText(int index, const QString& text);
    void setAnchor(int index, int anchor);
    // Fresh fields for every entry: none has held a caret yet.
    void forgetAnchors();

    // The key of entry `index` on the left or the right; none when there is no such entry.
    std::optional<quint64> keyAt(int index, bool isLeft) const;
    // Sets the picture of the entry `key` wherever it is now; false when it was removed.
    bool setPicture(quint64 key, bool isLeft, const QString& fileUrl, bool isSvg);
    bool clearPicture(int index, bool isLeft);

    // The choice editor (MCQ_SINGLE, MCQ_MULTI, ORDERING, INLINE_SELECT).
    const QList<bool>& correctFlags() const { return m_correctFlags; }
    bool isMarked(int index) const { return m_correctFlags.value(index, false); }
    // The radio group's selection: the first marked option; -1 when none is.
    int selectedOption() const;
    // An empty option, unmarked.
    void addEmptyOption();
    bool removeOption(int index);
    // Option `index` becomes the only marked one.
    void chooseOption(int index);
    bool setMarked(int index, bool marked);
    // Marks the options whose positions `answers` lists.
    void markAnswers(const QStringList& answers);

    // The pairs: right items beside the left ones.
    void padRightToPairs();
    void addEmptyPair();
    bool removePair(int index);

    // The statements and steps: puts `tag` into entry `index` at its anchor.
    bool insertTag(int index, const QString& tag);

private:
    Entry newEntry(const QuestionOption& option);

    QList<Entry> m_options;
    QList<Entry> m_rightOptions;
    QList<bool> m_correctFlags;
    quint64 m_nextKey = 1;
};
