/*
 * Keeps a question's editable items as two lists of entries, left and right, plus a list of
 * correct marks indexed like the left entries. One counter numbers the entries of both sides.
 * Widgets address entries by position. Work that finishes later, such as a picture upload, takes a
 * key with keyAt when it starts and hands it to setPicture when it ends. The choice methods pad
 * the marks with false before writing, so a mark lands at its option's index. The pair methods add
 * and remove right entries beside left ones by position.
 */
#include "presentation/features/exams/editor/question_entries.h"

#include "domain/records/assessment_question_rules.h"

namespace {

// Copies only the options out of the entries, in order, dropping keys and anchors.
QList<QuestionOption> optionsOf(const QList<QuestionEntries::Entry>& entries)
{
    QList<QuestionOption> list;
    for (const QuestionEntries::Entry& entry : entries)
        list.append(entry.option);
    return list;
}

// Linear search by key; -1 when no entry carries it, for example after that entry was removed.
int indexOf(const QList<QuestionEntries::Entry>& list, quint64 key)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].key == key)
            return i;
    }
    return -1;
}

} // namespace

// Both sides draw keys from the one counter, which starts at 1, so no two entries made by this
// object share a key. For example, append then appendRight gives keys 1 and 2. The new entry has
// no caret yet (-1).
QuestionEntries::Entry QuestionEntries::newEntry(const QuestionOption& option)
{
    return Entry{m_nextKey++, option, -1};
}

QList<QuestionOption> QuestionEntries::options() const { return optionsOf(m_options); }

QList<QuestionOption> QuestionEntries::rightOptions() const { return optionsOf(m_rightOptions); }

QStringList QuestionEntries::texts() const
{
    QStringList texts;
    for (const Entry& entry : m_options)
        texts.append(entry.option.text());
    return texts;
}

void QuestionEntries::append(const QuestionOption& option) { m_options.append(newEntry(option)); }

void QuestionEntries::appendRight(const QuestionOption& option) { m_rightOptions.append(newEntry(option)); }

void QuestionEntries::removeAt(int index) { m_options.removeAt(index); }

void QuestionEntries::removeRightAt(int index) { m_rightOptions.removeAt(index); }

// Each saved item is normalized before it becomes an entry with a fresh key; the correct marks are
// not touched.
void QuestionEntries::appendSaved(const QList<QuestionOption>& items)
{
    for (const QuestionOption& item : items)
        m_options.append(newEntry(item.normalized()));
}

void QuestionEntries::appendSavedRight(const QList<QuestionOption>& items)
{
    for (const QuestionOption& item : items)
        m_rightOptions.append(newEntry(item.normalized()));
}

// An index out of range is ignored without any signal, unlike the operations that return bool.
void QuestionEntries::setText(int index, const QString& text)
{
    if (index >= 0 && index < m_options.size())
        m_options[index].option.setText(text);
}

void QuestionEntries::setRightText(int index, const QString& text)
{
    if (index >= 0 && index < m_rightOptions.size())
        m_rightOptions[index].option.setText(text);
}

void QuestionEntries::setAnchor(int index, int anchor)
{
    if (index >= 0 && index < m_options.size())
        m_options[index].anchor = anchor;
}

// After this, the next insertTag on any entry works from -1 rather than from a caret position
// recorded for an earlier field.
void QuestionEntries::forgetAnchors()
{
    for (Entry& entry : m_options)
        entry.anchor = -1;
}

// isLeft picks m_options, otherwise m_rightOptions. The key taken here can be passed to setPicture
// after slow work, when positions may have shifted.
std::optional<quint64> QuestionEntries::keyAt(int index, bool isLeft) const
{
    const QList<Entry>& side = isLeft ? m_options : m_rightOptions;
    if (index < 0 || index >= side.size())
        return std::nullopt;
    return side[index].key;
}

// Looks the entry up by key rather than by index, so a picture still reaches its entry after
// entries before it were removed. Only the chosen side is searched.
bool QuestionEntries::setPicture(quint64 key, bool isLeft, const QString& fileUrl, bool isSvg)
{
    QList<Entry>& side = isLeft ? m_options : m_rightOptions;
    const int at = indexOf(side, key);
    if (at < 0)
        return false;
    side[at].option.setPicture(fileUrl, isSvg);
    return true;
}

bool QuestionEntries::clearPicture(int index, bool isLeft)
{
    QList<Entry>& side = isLeft ? m_options : m_rightOptions;
    if (index < 0 || index >= side.size())
        return false;
    // An empty URL with isSvg false is how a picture is cleared.
    side[index].option.setPicture(QString(), false);
    return true;
}

// ---- The choice editor ----

int QuestionEntries::selectedOption() const
{
    // Returns the first marked index. isMarked reads indexes past m_correctFlags as unmarked, so
    // flags [false, true, true] give 1.
    for (int i = 0; i < m_options.size(); ++i) {
        if (isMarked(i))
            return i;
    }
    return -1;
}

void QuestionEntries::addEmptyOption()
{
    m_options.append(newEntry(QuestionOption::create()));
    // The flag is appended with its option so both lists grow together.
    m_correctFlags.append(false);
}

bool QuestionEntries::removeOption(int index)
{
    if (index < 0 || index >= m_options.size())
        return false;
    m_options.removeAt(index);
    // Guarded because m_correctFlags can be shorter than m_options, since append adds an entry
    // without a flag.
    if (index < m_correctFlags.size())
        m_correctFlags.removeAt(index);
    return true;
}

void QuestionEntries::chooseOption(int index)
{
    // Pads the flags to the options' count first, so every option gets an explicit value. An index
    // out of range, such as -1, leaves every flag false.
    while (m_correctFlags.size() < m_options.size())
        m_correctFlags.append(false);
    for (int i = 0; i < m_correctFlags.size(); ++i)
        m_correctFlags[i] = i == index;
}

bool QuestionEntries::setMarked(int index, bool marked)
{
    // Padding comes before the range check, so an index valid for the options succeeds even when
    // its flag did not exist yet.
    while (m_correctFlags.size() < m_options.size())
        m_correctFlags.append(false);
    if (index < 0 || index >= m_correctFlags.size())
        return false;
    m_correctFlags[index] = marked;
    return true;
}

void QuestionEntries::markAnswers(const QStringList& answers)
{
    // Looks up each option's position as decimal text in answers. For example, with three options,
    // answers ["0", "2"] appends true, false, true. The flags are appended after any already
    // present.
    for (int i = 0; i < m_options.size(); ++i)
        m_correctFlags.append(answers.contains(QString::number(i)));
}

// ---- The pairs ----

void QuestionEntries::padRightToPairs()
{
    // Adds empty right items until both sides have the same count; a right side that is already
    // longer is left as it is.
    while (m_rightOptions.size() < m_options.size())
        m_rightOptions.append(newEntry(QuestionOption::create()));
}

void QuestionEntries::addEmptyPair()
{
    m_options.append(newEntry(QuestionOption::create()));
    m_rightOptions.append(newEntry(QuestionOption::create()));
}

bool QuestionEntries::removePair(int index)
{
    if (index < 0 || index >= m_options.size())
        return false;
    m_options.removeAt(index);
    // The right side may be shorter than the left, so its removal is guarded separately.
    if (index < m_rightOptions.size())
        m_rightOptions.removeAt(index);
    return true;
}

// ---- Statements and steps ----

bool QuestionEntries::insertTag(int index, const QString& tag)
{
    if (index < 0 || index >= m_options.size())
        return false;
    Entry& entry = m_options[index];
    // The new text and caret are computed from the entry's text and its stored anchor.
    const InlineTags::Insertion inserted = InlineTags::insertTag(entry.option.text(), entry.anchor, tag);
    entry.option.setText(inserted.text);
    // Moving the anchor to the returned caret makes a second insertion follow the first rather
    // than land before it.
    entry.anchor = inserted.caret;
    return true;
}
