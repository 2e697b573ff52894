#pragma once

#include "domain/records/exam.h"

#include <QStringList>

// What the create and edit dialogs hold while open: the three fields and the
// ticked questions in the order they were ticked.
class ExamDraft {
public:
    // A new exam: empty title and description, "15" minutes, nothing ticked.
    static ExamDraft blank();
    // `exam` as it is: its questions ticked in its order, its duration as
    // text ("15" when it has none).
    static ExamDraft of(const Exam& exam);

    bool isTicked(const QString& questionId) const { return ticked.contains(questionId); }
    // Ticking appends the question; unticking removes it.
    void setTicked(const QString& questionId, bool on);

    // A title (blanks count) and at least one question.
    bool canSubmit() const { return !title.isEmpty() && !ticked.isEmpty(); }
    // The duration field as a whole number; 15 when it holds none.
    qint64 duration() const;

    JsonObject creationBody(const QString& batchId) const;
    JsonObject updateBody() const;

    QString title;
    QString description;
    QString durationText;
    QStringList ticked;
};
