#pragma once

#include "presentation/features/exams/editor/question_editor_model.h"

#include <QList>
#include <QObject>
#include <QString>

#include <utility>

// The messages a question editor showed, in order, with their colour (true: green).
struct EditorMessages {
    explicit EditorMessages(QuestionEditorModel& model)
    {
        QObject::connect(&model, &QuestionEditorModel::message, &m_receiver,
                         [this](const QString& text, bool success, int) { list.append({text, success}); });
    }
    EditorMessages(const EditorMessages&) = delete;
    QString last() const { return list.isEmpty() ? QString() : list.last().first; }
    QList<std::pair<QString, bool>> list;

private:
    // Ends the connection with this object, whichever of the two goes first.
    QObject m_receiver;
};
