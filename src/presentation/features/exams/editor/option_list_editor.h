#pragma once

#include <QWidget>

class QuestionEditorModel;

// The options of a choice or ordering question (MCQ_SINGLE, MCQ_MULTI,
// ORDERING, INLINE_SELECT): one card per option with its marking control
// (a radio for single choice, a checkbox otherwise, the position for
// ordering), its text, a delete button while two or more are left, and its
// picture with "Add SVG/Image option" / "Change SVG/Image". The cards come
// in slices as the page scrolls (a SliceLoader named "entryRows").
class OptionListEditor : public QWidget {
    Q_OBJECT

public:
    explicit OptionListEditor(QuestionEditorModel& model, QWidget* parent = nullptr);
};
