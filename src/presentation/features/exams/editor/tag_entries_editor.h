#pragma once

#include <QWidget>

class QuestionEditorModel;

// The statements of a STATEMENT_DROPDOWN question or the steps of an
// EQUATION, twins: one card per entry with its text field, a delete icon
// while two or more are left, and a button that puts the type's answer tag
// at the place where the field's selection began (the end when the field
// never held a caret).
class TagEntriesEditor : public QWidget {
    Q_OBJECT

public:
    explicit TagEntriesEditor(QuestionEditorModel& model, QWidget* parent = nullptr);
};
